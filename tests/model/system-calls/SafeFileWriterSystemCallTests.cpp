#include "model/SafeFileWriter.h"
#include "../TemporaryFolder.h"
#include "support/ForkedChild.h"
#include "support/PausePoint.h"
#include "support/SaveOutcomePrinter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

/*  This binary is linked with --wrap for the calls below, so that every call of them, the model
    library's included, comes to the __wrap_ function, which notes it and passes it on to the
    system's own (__real_). The tests see the real calls, in their real order, on the real files.
*/
extern "C"
{
    int __real_fsync (int fd);
    int __real_close (int fd);
    int __real_rename (const char* from, const char* to);
    int __real_flock (int fd, int operation);

    int __wrap_fsync (int fd);
    int __wrap_close (int fd);
    int __wrap_rename (const char* from, const char* to);
    int __wrap_flock (int fd, int operation);
}

namespace
{
    /** A file as the calls show it: what kind it is and where it lies. */
    struct Named
    {
        std::string path; // real path: folders' links followed
        const char* kind; // "written" (open for writing), "read-only" or "folder"
    };

    /** The calls on the files below one folder while a test watches it, and what they are made to do. */
    struct Watch
    {
        std::string folder; // real path; empty: nothing is watched
        std::vector<std::string> calls;

        // The call to fail, as "<function> <kind>": the system's call is made (a close does
        // close), then it reports the error.
        std::string failing;
        int failingError = EIO;

        // A point to stop at in this process, just before a call on a watched file.
        PausePoint* pause = nullptr;
        std::string pauseBefore; // "flock" or "rename"
    };

    std::mutex watchLock;
    Watch watch;

    std::string getRealPath (const std::string& path)
    {
        char real[PATH_MAX];
        return ::realpath (path.c_str(), real) != nullptr ? std::string (real) : path;
    }

    /** The real path of a name whose file may be gone: its folder's real path and its name. */
    std::string getRealPathOfName (const std::string& path)
    {
        const auto slash = path.rfind ('/');
        return getRealPath (path.substr (0, slash)) + path.substr (slash);
    }

    bool describe (int fd, Named& named)
    {
        char path[PATH_MAX];
        const auto length = ::readlink (("/proc/self/fd/" + std::to_string (fd)).c_str(), path, sizeof (path) - 1);
        struct stat info;

        if (length <= 0 || ::fstat (fd, &info) != 0)
            return false;

        named.path.assign (path, (size_t) length);
        named.kind = S_ISDIR (info.st_mode) ? "folder" : (::fcntl (fd, F_GETFL) & O_ACCMODE) == O_RDONLY ? "read-only" : "written";
        return true;
    }

    bool isWatched (const std::string& path)
    {
        return ! watch.folder.empty() && path.compare (0, watch.folder.size(), watch.folder) == 0;
    }

    std::string relative (const std::string& path)
    {
        return path.size() > watch.folder.size() ? path.substr (watch.folder.size() + 1) : ".";
    }

    /** Notes a call on a descriptor; returns the error that the test has it fail with, or 0. */
    int noteCall (const char* function, int fd)
    {
        const std::lock_guard<std::mutex> lock (watchLock);
        Named named;

        if (! describe (fd, named) || ! isWatched (named.path))
            return 0;

        const auto call = std::string (function) + " " + named.kind;
        watch.calls.push_back (call + " " + relative (named.path));
        return watch.failing == call ? watch.failingError : 0;
    }

    void pauseIfAsked (const char* function, const std::string& path)
    {
        PausePoint* pause = nullptr;

        {
            const std::lock_guard<std::mutex> lock (watchLock);

            if (watch.pause != nullptr && watch.pauseBefore == function && isWatched (path))
                std::swap (pause, watch.pause);
        }

        if (pause != nullptr)
            pause->arriveAndWait();
    }
}

int __wrap_fsync (int fd)
{
    if (const auto error = noteCall ("fsync", fd))
    {
        errno = error;
        return -1;
    }

    return __real_fsync (fd);
}

int __wrap_close (int fd)
{
    const auto error = noteCall ("close", fd);
    const auto result = __real_close (fd);

    if (error == 0)
        return result;

    errno = error;
    return -1;
}

int __wrap_rename (const char* from, const char* to)
{
    const auto source = getRealPathOfName (from);
    pauseIfAsked ("rename", source);

    {
        const std::lock_guard<std::mutex> lock (watchLock);

        if (isWatched (source))
            watch.calls.push_back ("rename " + relative (source) + " -> " + relative (getRealPathOfName (to)));
    }

    return __real_rename (from, to);
}

int __wrap_flock (int fd, int operation)
{
    Named named;

    if (describe (fd, named))
        pauseIfAsked ("flock", named.path);

    return __real_flock (fd, operation);
}

namespace
{
    std::string readBytes (const juce::File& file)
    {
        juce::MemoryBlock data;
        file.loadFileAsData (data);
        return data.toString().toStdString();
    }

    /** A folder whose calls are noted while the fixture lives. */
    class SafeFileWriterSystemCallTest : public ::testing::Test
    {
    protected:
        SafeFileWriterSystemCallTest()
        {
            folder.getFolder().getChildFile ("shows").createDirectory();
        }

        ~SafeFileWriterSystemCallTest() override
        {
            const std::lock_guard<std::mutex> lock (watchLock);
            watch = {};
        }

        /** Starts noting the calls on the folder's files, forgetting the ones before. */
        void startWatching (const std::string& failing = {}, int failingError = EIO)
        {
            const std::lock_guard<std::mutex> lock (watchLock);
            watch = {};
            watch.folder = getRealPath (folder.getFolder().getFullPathName().toStdString());
            watch.failing = failing;
            watch.failingError = failingError;
        }

        std::vector<std::string> stopWatching()
        {
            const std::lock_guard<std::mutex> lock (watchLock);
            auto calls = watch.calls;
            watch.folder.clear();
            return calls;
        }

        /** The target "proj.tvr", a link to "shows/real.tvr" for a case that saves through a link. */
        juce::File makeTarget (bool throughALink, const std::string& oldBytes) const
        {
            const auto target = folder.getFolder().getChildFile ("proj.tvr");

            if (throughALink)
            {
                ::symlink ("shows/real.tvr", target.getFullPathName().toRawUTF8());
                folder.write ("shows/real.tvr", oldBytes);
            }
            else if (! oldBytes.empty())
            {
                folder.write ("proj.tvr", oldBytes);
            }

            return target;
        }

        TemporaryFolder folder;
    };

    struct OrderCase
    {
        const char* name;
        bool throughALink;
        std::string oldBytes; // empty: no old file
    };

    void PrintTo (const OrderCase& testCase, std::ostream* os) { *os << testCase.name; }

    class SafeFileWriterCallOrderTest : public SafeFileWriterSystemCallTest,
                                        public ::testing::WithParamInterface<OrderCase>
    {
    };

    const std::string document (6200, 'd');
}

TEST_P (SafeFileWriterCallOrderTest, TheFileIsSyncedClosedAndCheckedThenRenamedThenItsFolderIsSynced)
{
    const auto& param = GetParam();
    const auto target = makeTarget (param.throughALink, param.oldBytes);
    const std::string replaced = param.throughALink ? "shows/real.tvr" : "proj.tvr";
    const std::string replacedFolder = param.throughALink ? "shows" : ".";

    startWatching();
    ASSERT_EQ (SafeFileWriter (target).replaceTarget (document.data(), document.size()), SaveOutcome::saved);
    auto calls = stopWatching();

    // The descriptor that holds the temporary file's lock is closed after the rename, where the
    // file has taken the target's name; the folder's own descriptor is closed after its sync.
    const auto lockClosed = std::find (calls.begin(), calls.end(), "close written " + replaced);
    const auto renamed = std::find_if (calls.begin(), calls.end(), [] (const auto& call) { return call.rfind ("rename ", 0) == 0; });
    ASSERT_NE (renamed, calls.end()) << ::testing::PrintToString (calls);
    EXPECT_TRUE (lockClosed != calls.end() && lockClosed > renamed) << ::testing::PrintToString (calls);
    const auto renameCall = *renamed;

    if (lockClosed != calls.end())
        calls.erase (lockClosed);

    calls.erase (std::remove (calls.begin(), calls.end(), "close folder " + replacedFolder), calls.end());

    const auto temporary = renameCall.substr (7, renameCall.find (" -> ") - 7);
    EXPECT_TRUE (SafeFileWriter::isTemporaryFileFor (folder.getFolder().getChildFile (temporary), folder.getFolder().getChildFile (replaced)))
        << temporary;

    EXPECT_EQ (calls, (std::vector<std::string> { "fsync written " + temporary,
                                                  "close written " + temporary,
                                                  "rename " + temporary + " -> " + replaced,
                                                  "fsync folder " + replacedFolder }));

    EXPECT_EQ (readBytes (folder.getFolder().getChildFile (replaced)), document);
}

INSTANTIATE_TEST_SUITE_P (
    Cases, SafeFileWriterCallOrderTest,
    ::testing::Values (
        OrderCase { "NewFile", false, {} },
        OrderCase { "OldFile", false, "old project" },
        OrderCase { "ThroughALink", true, "old project" }),
    [] (const auto& info) { return std::string (info.param.name); });

//==============================================================================
namespace
{
    struct FailureCase
    {
        const char* name;
        const char* failing;
        int error;
        SaveOutcome expected;
        bool renamed; // whether the target holds the new bytes after the failure
    };

    void PrintTo (const FailureCase& testCase, std::ostream* os) { *os << testCase.name; }

    class SafeFileWriterFailingCallTest : public SafeFileWriterSystemCallTest,
                                          public ::testing::WithParamInterface<FailureCase>
    {
    };
}

TEST_P (SafeFileWriterFailingCallTest, SaysWhatTheFailureLeftAndRenamesNothingAfterIt)
{
    const auto& param = GetParam();
    const std::string oldBytes = "old project\r\n";
    const auto target = makeTarget (false, oldBytes);
    const auto before = folder.listContents();

    startWatching (param.failing, param.error);
    EXPECT_EQ (SafeFileWriter (target).replaceTarget (document.data(), document.size()), param.expected);
    const auto calls = stopWatching();

    const auto anyRename = std::any_of (calls.begin(), calls.end(), [] (const auto& call) { return call.rfind ("rename ", 0) == 0; });
    EXPECT_EQ (anyRename, param.renamed) << ::testing::PrintToString (calls);
    EXPECT_EQ (readBytes (target), param.renamed ? document : oldBytes);
    EXPECT_EQ (folder.listContents(), before) << "no temporary file may be left behind";
}

INSTANTIATE_TEST_SUITE_P (
    Cases, SafeFileWriterFailingCallTest,
    ::testing::Values (
        FailureCase { "SyncOfTheFile", "fsync written", EIO, SaveOutcome::notSaved, false },
        FailureCase { "CloseOfTheFile", "close written", EIO, SaveOutcome::notSaved, false },
        // The new bytes have their name already, but it may not survive a power cut.
        FailureCase { "SyncOfTheFolder", "fsync folder", EIO, SaveOutcome::savedButNameNotSynced, true },
        // A file system that cannot sync a folder keeps its names as safe as it can.
        FailureCase { "FolderThatCannotBeSynced", "fsync folder", EINVAL, SaveOutcome::saved, true },
        FailureCase { "FolderSyncNotSupported", "fsync folder", ENOTSUP, SaveOutcome::saved, true }),
    [] (const auto& info) { return std::string (info.param.name); });

//==============================================================================
namespace
{
    /** What happens to a second instance's save while this one starts up and cleans up. */
    struct InstanceCase
    {
        const char* name;
        const char* pausedBefore;      // where the other instance's save stands during the clean-up
        bool killed;                   // the other instance is killed there before the clean-up
        bool temporaryFileSurvives;    // the clean-up leaves the file it saw
        const char* expectedTarget;    // the target's bytes in the end
    };

    void PrintTo (const InstanceCase& testCase, std::ostream* os) { *os << testCase.name; }

    class SafeFileWriterOtherInstanceTest : public SafeFileWriterSystemCallTest,
                                            public ::testing::WithParamInterface<InstanceCase>
    {
    protected:
        juce::StringArray findTemporaryFiles (const juce::File& target) const
        {
            juce::StringArray names;

            for (const auto& entry : juce::RangedDirectoryIterator (folder.getFolder(), false, "*", juce::File::findFiles))
                if (SafeFileWriter::isTemporaryFileFor (entry.getFile(), target))
                    names.add (entry.getFile().getFileName());

            return names;
        }
    };
}

TEST_P (SafeFileWriterOtherInstanceTest, TheCleanUpRemovesOnlyWhatADeadWriterLeft)
{
    const auto& param = GetParam();
    const auto target = folder.write ("LastRun.xml", "12");

    PausePoint pause;
    ASSERT_TRUE (pause.wasMade());
    const auto watched = getRealPath (folder.getFolder().getFullPathName().toStdString());

    ForkedChild otherInstance ([&]
    {
        {
            const std::lock_guard<std::mutex> lock (watchLock);
            watch.folder = watched;
            watch.pause = &pause;
            watch.pauseBefore = param.pausedBefore;
        }

        return SafeFileWriter (target).replaceTarget ("13", 2) == SaveOutcome::saved ? 0 : 1;
    });

    ASSERT_TRUE (otherInstance.wasStarted());
    ASSERT_TRUE (pause.waitForArrival()) << "the other instance's save did not reach " << param.pausedBefore;

    const auto seen = findTemporaryFiles (target);
    ASSERT_EQ (seen.size(), 1);

    if (param.killed)
        otherInstance.kill();

    SafeFileWriter::removeStaleTemporaryFiles (target);
    EXPECT_EQ (findTemporaryFiles (target).contains (seen[0]), param.temporaryFileSurvives);

    if (! param.killed)
    {
        pause.release();
        EXPECT_EQ (otherInstance.waitForExit(), 0) << "the other instance's save failed";
    }

    EXPECT_EQ (readBytes (target), param.expectedTarget);
    EXPECT_TRUE (findTemporaryFiles (target).isEmpty());
}

INSTANTIATE_TEST_SUITE_P (
    Cases, SafeFileWriterOtherInstanceTest,
    ::testing::Values (
        // Its file is written, synced and closed, and waits for its rename.
        InstanceCase { "LiveBeforeItsRename", "rename", false, true, "13" },
        InstanceCase { "KilledBeforeItsRename", "rename", true, false, "12" },
        // A file that is not yet locked looks abandoned and goes; the save makes another.
        InstanceCase { "LiveBeforeItsLock", "flock", false, false, "13" }),
    [] (const auto& info) { return std::string (info.param.name); });
