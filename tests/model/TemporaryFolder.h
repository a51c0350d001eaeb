#pragma once

#include <juce_core/juce_core.h>

/** A new, empty folder under the system's temporary folder (or the given one), deleted with its
    contents at the end.
*/
class TemporaryFolder
{
public:
    explicit TemporaryFolder (const juce::File& parent = juce::File::getSpecialLocation (juce::File::tempDirectory))
        : folder (parent.getNonexistentChildFile ("tovrane-test-" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()), {}, false))
    {
        folder.createDirectory();
    }

    ~TemporaryFolder() { folder.deleteRecursively(); }

    const juce::File& getFolder() const noexcept { return folder; }

    /** Returns the file of that name in the folder, written with the given bytes. */
    juce::File write (const juce::String& fileName, const std::string& bytes) const
    {
        const auto file = folder.getChildFile (fileName);

        // replaceWithData deletes the file when given no bytes.
        if (bytes.empty())
            file.create();
        else
            file.replaceWithData (bytes.data(), bytes.size());

        return file;
    }

    /** Returns every file and folder below the folder, as paths relative to it, sorted. */
    juce::StringArray listContents() const
    {
        juce::StringArray paths;

        for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFilesAndDirectories))
            paths.add (entry.getFile().getRelativePathFrom (folder));

        paths.sort (false);
        return paths;
    }

private:
    juce::File folder;

    JUCE_DECLARE_NON_COPYABLE (TemporaryFolder)
};
