#pragma once

#include <juce_core/juce_core.h>

#include <sys/types.h>

/**
    Replaces a file with new content so that the file is never left holding part of it: the
    content goes into a temporary file beside the target, which takes the target's name only
    once every byte is known to be on disk.

    Every write is checked, short ones are continued, and the file's final position must equal
    the content's size; the file is then synced to disk and closed, and both must succeed. When
    anything fails the temporary file is deleted and the target keeps its old content (or stays
    absent). A file system that fills up writes fewer bytes than asked, then none; without these
    checks it would put a cut-off file in the target's place.

    The replacement keeps the target's permission bits, so a private file stays private. A new
    target gets the default mode (0644, less the process's umask).

    Temporary files are named "." + the target's name + "." + eight hexadecimal digits + ".tmp",
    so that a file dialog that lists the target's pattern (such as "*.tvr") never offers one, and
    so that the ones a killed writer left behind can be found and removed.

    Any thread, one writer per object; the file system is the only shared state.
*/
class SafeFileWriter
{
public:
    explicit SafeFileWriter (const juce::File& targetFile);

    virtual ~SafeFileWriter() = default;

    /** Replaces the target with the given bytes.

        @returns true if the target now holds exactly these bytes, synced to disk; false if the
                 temporary file could not be made, written, synced or closed, or could not take
                 the target's name (a target that is a folder, a folder that does not exist). In
                 that case the target is as it was and no temporary file is left.
    */
    bool replaceTarget (const void* data, size_t numBytes);

    /** Returns true if the file is named like one of the target's temporary files and lies in
        the target's folder.
    */
    static bool isTemporaryFileFor (const juce::File& file, const juce::File& target);

    /** Deletes the target's temporary files that a writer killed before the rename left in the
        target's folder: regular files named like them, nothing else.
    */
    static void removeStaleTemporaryFiles (const juce::File& target);

protected:
    /** Writes up to numBytes to the open file as ::write does: returns the number of bytes
        written, which may be fewer than asked, or -1 with errno set.
    */
    virtual ssize_t writeSome (int fileDescriptor, const void* data, size_t numBytes);

    /** Makes the file's content durable as ::fsync does; returns false when it could not. */
    virtual bool syncToDisk (int fileDescriptor);

private:
    /** Creates a new temporary file with the given mode; returns its descriptor or -1. */
    int createTemporaryFile (mode_t mode, juce::File& temporary) const;

    bool writeAll (int fileDescriptor, const void* data, size_t numBytes);

    juce::File target;

    JUCE_DECLARE_NON_COPYABLE (SafeFileWriter)
};
