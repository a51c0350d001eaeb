#pragma once

#include "model/SaveOutcome.h"

#include <juce_core/juce_core.h>

/**
    The root of the persistent object tree: writes the whole tree to an XML document file and
    restores it from one. The same document serves as a project file that the user names and as
    the last-run file "LastRun.xml" in the system's folder in the user's documents folder.

    The concrete class, PersistenceManager, is also the tree's root persistent object: register the
    top persistent object with its registerPersistentChild() before handing it out through this
    interface.

    All operations run on the message thread.
*/
class IPersistenceManager
{
public:
    virtual ~IPersistenceManager() = default;

    /** Writes the document of the whole tree to the given file, or to the last-run file when the
        pointer is null.

        The document is written to a temporary file in the target's folder, which replaces the
        target only once every byte of it is on disk, and with the old file's permission bits.

        @returns SaveOutcome::saved if the target now holds the document, on disk with its
                 name. SaveOutcome::notSaved if it could not be written (no last-run path, a
                 folder that cannot be written, a target that cannot be replaced or is not a
                 regular file, a write error, a full disk), in which case the target keeps its old
                 content or stays absent and no temporary file is left.
                 SaveOutcome::savedButNameNotSynced if the target holds the document but its
                 folder could not be synced: after a power cut it may come back old, or absent.
    */
    virtual SaveOutcome persistAll (const juce::File* file) const = 0;

    /** Restores the tree from the given file, or from the last-run file when the pointer is null.

        Objects whose elements the document lacks keep their current state. Before reading the
        last-run file, deletes the temporary files beside it that a save killed before its end
        left behind.

        @returns true if the file was read as a project document and the tree was restored from it.
                 For the last-run file, true also when there is none yet (nothing to restore on a
                 first run). False, with nothing restored, when the file is missing (a given file),
                 unreadable, larger than a project can be, not well-formed XML, holds a document
                 type declaration, or its root element is not "TVR"; and when there is no last-run
                 path because the system's folder could not be created.
    */
    virtual bool restoreAll (const juce::File* file) = 0;

    /** Returns the system's folder in the user's documents folder, with a trailing slash: the start
        folder of the save and load dialogs. Answered whether or not the folder could be created.
    */
    virtual juce::String getDefaultPath() const = 0;

    /** Returns the path of the last-run file, "LastRun.xml" in the system's folder, for the
        messages that name it; answered whether or not the folder could be created.
    */
    virtual juce::String getLastRunPath() const = 0;
};
