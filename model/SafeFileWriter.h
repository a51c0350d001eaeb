#pragma once

#include "model/SaveOutcome.h"

#include <juce_core/juce_core.h>

#include <sys/types.h>

/**
    Replaces a file with new content so that the file is never left holding part of it: the
    content goes into a temporary file beside the target, which takes the target's name only
    once every byte is known to be on disk.

    Every write is checked, short ones are continued, and the file's final position must equal
    the content's size; the file is then synced to disk and closed, and both must succeed before
    the rename. After the rename the folder is synced too, so that the new name, and not only
    the new bytes, survives a power cut. When anything before the rename fails the temporary
    file is deleted and the target keeps its old content (or stays absent). A file system that
    fills up writes fewer bytes than asked, then none; without these checks it would put a
    cut-off file in the target's place.

    Only a regular file is replaced. A device, a FIFO or a socket in the target's place (or at
    the end of its links) is refused before anything is written: the rename would put a plain
    file in the node's place, and whatever used the node would lose it.

    A target that is a symbolic link is saved through, as desktop editors do: the file at the end
    of the chain of links is replaced, its temporary file lies in that file's folder, and the
    links stay as they are. A link to a name that does not exist yet, in a folder that does,
    creates that file. A chain that loops, or takes more than maximumLinkHops links, cannot be
    saved through.

    The replacement keeps the replaced file's permission bits, so a private file stays private.
    A new target gets the default mode (0644, less the process's umask).

    Temporary files are named "." + the replaced file's name + "." + eight hexadecimal digits +
    ".tmp", so that a file dialog that lists the target's pattern (such as "*.tvr") never offers
    one, and so that the ones a killed writer left behind can be found and removed. Several
    instances of the program may run at once: the writer holds a lock on its temporary file from
    its creation until after the rename, which the system drops when the writer's process ends,
    however it ends; the clean-up removes only files that nobody holds that lock on.

    Any thread, one writer per object; the file system is the only shared state.
*/
class SafeFileWriter
{
public:
    /** The most links that the writer follows from the target to the file it replaces, as many
        as the system follows in one path.
    */
    static constexpr int maximumLinkHops = 40;

    explicit SafeFileWriter (const juce::File& targetFile);

    virtual ~SafeFileWriter() = default;

    /** Replaces the target, or the file that it links to, with the given bytes.

        @returns SaveOutcome::saved if the target now holds exactly these bytes, synced to disk
                 with its name. A folder that the file system cannot sync (EINVAL, ENOTSUP), or
                 that may be written but not read, counts as synced: its names are as safe as
                 the system keeps them.
                 SaveOutcome::notSaved if the target's links could not be followed, the file
                 there is not a regular file (a folder, a device, a FIFO, a socket), or the
                 temporary file could not be made, written, synced or closed, or could not take
                 the target's name (a folder that does not exist). The target is then as it was
                 and no temporary file is left.
                 SaveOutcome::savedButNameNotSynced if only the folder's sync failed after the
                 rename: the target holds the new bytes, but after a power cut it may come back
                 old, or absent.
    */
    SaveOutcome replaceTarget (const void* data, size_t numBytes);

    /** Returns true if the file is named like one of the target's temporary files and lies in
        the target's folder. The names are compared as they are; no link is followed.
    */
    static bool isTemporaryFileFor (const juce::File& file, const juce::File& target);

    /** Deletes the temporary files of the target (of the file it links to, for a link) that a
        writer killed before the rename left behind: regular files named like them, in that
        file's folder, on which no live writer holds its lock. Nothing else is touched, and a
        file that cannot be opened to try its lock is left alone.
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
    bool writeAll (int fileDescriptor, const void* data, size_t numBytes);

    juce::File target;

    JUCE_DECLARE_NON_COPYABLE (SafeFileWriter)
};
