#include "platform/FileDialog.h"

namespace Platform
{
    FileDialog::FileDialog (const juce::String& titleToUse, const juce::File& initialLocationToUse,
                            const juce::String& filePatternToUse, int flagsToUse, bool useNativeDialog)
        : title (titleToUse),
          initialLocation (initialLocationToUse),
          filePattern (filePatternToUse),
          flags (flagsToUse),
          nativeDialog (useNativeDialog)
    {
    }

    juce::File FileDialog::withDefaultExtension (const juce::File& chosen, const juce::String& pattern)
    {
        if (chosen == juce::File())
            return chosen;

        // As the save panel does: a name keeps its ending only when that is one of the pattern's
        // extensions, so "Gig v1.2" and "rig12.xml" still become project files.
        const auto name = chosen.getFileName();
        juce::String firstExtension;

        for (const auto& wildcard : juce::StringArray::fromTokens (pattern, ";,", "\""))
        {
            const auto extension = wildcard.trim().fromFirstOccurrenceOf ("*", false, false);

            if (! extension.startsWithChar ('.') || extension.length() < 2 || extension.containsAnyOf ("*?"))
                continue;

            if (name.endsWithIgnoreCase (extension))
                return chosen;

            if (firstExtension.isEmpty())
                firstExtension = extension;
        }

        return firstExtension.isEmpty() ? chosen : chosen.getSiblingFile (name + firstExtension);
    }

    juce::File FileDialog::choose (const juce::File& startLocation, int chooserFlags) const
    {
        juce::FileChooser chooser (title, startLocation, filePattern, nativeDialog, false, nullptr);

        if (! chooser.showDialog (chooserFlags, nullptr))
            return {};

        return chooser.getResult();
    }

    juce::File FileDialog::show() const
    {
       #if JUCE_MAC
        // The system's save panel adds the extension and asks before replacing a file itself.
        return choose (initialLocation, flags);
       #else
        const auto saving = (flags & juce::FileBrowserComponent::saveMode) != 0;
        const auto warn = (flags & juce::FileBrowserComponent::warnAboutOverwriting) != 0;

        if (! saving)
            return choose (initialLocation, flags);

        // The chooser would ask about the name as typed, which is not always the file written.
        const auto chooserFlags = flags & ~juce::FileBrowserComponent::warnAboutOverwriting;

        for (auto start = initialLocation;;)
        {
            const auto file = withDefaultExtension (choose (start, chooserFlags), filePattern);

            if (file == juce::File() || ! warn || ! file.exists())
                return file;

            if (juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::WarningIcon, "File already exists",
                                                    "There's already a file called: " + file.getFullPathName()
                                                        + "\n\nAre you sure you want to overwrite it?",
                                                    "Overwrite", "Cancel", nullptr, nullptr))
                return file;

            // As the save panel stays open when the user declines: back to the chooser.
            start = file;
        }
       #endif
    }
}
