#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Platform
{
    /**
        A modal dialog in which the user chooses a file to save to or to open: the framework's
        file chooser, set up from a title, a start location, a file pattern and the flags of
        juce::FileBrowserComponent, which the dialog keeps for its caller to read.

        On macOS the save panel gives a name typed without an extension the pattern's extension,
        and asks before it returns an existing file when the flags say to warn about
        overwriting. The framework's choosers elsewhere do neither for the file really written,
        so there the dialog does both itself: a chosen name that does not already end in the
        pattern's extension gets it (".tvr" for "*.tvr", so "Gig v1.2" becomes "Gig v1.2.tvr"),
        and the user is asked before the resulting file is replaced; declining goes back to the
        chooser. An open dialog returns the chosen file as it is.

        Message thread only; the dialog runs a modal loop.
    */
    class FileDialog final
    {
    public:
        /** Sets up a dialog without showing it. Packages are never treated as folders. The
            system's own chooser is used where there is one, unless useNativeDialog is false.
        */
        FileDialog (const juce::String& title, const juce::File& initialLocation, const juce::String& filePattern,
                    int flags, bool useNativeDialog = true);

        const juce::String& getTitle() const noexcept { return title; }
        const juce::File& getInitialLocation() const noexcept { return initialLocation; }
        const juce::String& getFilePattern() const noexcept { return filePattern; }

        /** The juce::FileBrowserComponent flags the dialog was set up with. */
        int getFlags() const noexcept { return flags; }

        /** True when the system's own chooser is used where there is one. */
        bool usesNativeDialog() const noexcept { return nativeDialog; }

        /** Shows the dialog and returns when the user has closed it: the chosen file (for a save,
            the file to write, which the user agreed to replace if it exists and the flags say to
            warn), or juce::File() when the user cancelled.
        */
        juce::File show() const;

        /** The file a save writes for the chosen one: the chosen file when its name ends in the
            extension of one of the pattern's "*.ext" (in any case) or the pattern has none;
            otherwise the chosen name with the first of them added. Any thread.
        */
        static juce::File withDefaultExtension (const juce::File& chosen, const juce::String& filePattern);

    private:
        juce::File choose (const juce::File& startLocation, int chooserFlags) const;

        juce::String title;
        juce::File initialLocation;
        juce::String filePattern;
        int flags;
        bool nativeDialog;

        JUCE_DECLARE_NON_COPYABLE (FileDialog)
    };
}
