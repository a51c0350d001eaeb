#pragma once

/**
    What a save did to the file that it was to replace (SafeFileWriter, IPersistenceManager).
*/
enum class SaveOutcome
{
    /** The file holds the new content, on disk with its name. */
    saved,

    /** Nothing was replaced: the file keeps its old content (or stays absent), and nothing is
        left beside it.
    */
    notSaved,

    /** The file holds the new content, on disk, but its folder could not be synced after the
        rename: after a power cut its name may give back the old file, or none.
    */
    savedButNameNotSynced
};
