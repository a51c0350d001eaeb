#include "model/SafeFileWriter.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    std::string readBytes (const juce::File& file)
    {
        juce::MemoryBlock data;
        file.loadFileAsData (data);
        return data.toString().toStdString();
    }

    mode_t getPermissionBits (const juce::File& file)
    {
        struct stat info;
        return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 ? (info.st_mode & 07777) : 0;
    }

    /** How a file system answers the writer's writes and its sync. */
    struct DiskBehaviour
    {
        const char* name;
        ssize_t bytesThatFit;     // in all; later writes fail with ENOSPC (-1: no limit)
        ssize_t largestWrite;     // the most one write takes (-1: all it is given)
        bool answersZeroWhenFull; // a full disk answers 0 instead of an error
        bool claimsAllItWasGiven; // a full write is reported whatever was written
        bool interruptsEveryOtherWrite;
        bool syncFails;
        bool succeeds;
    };

    void PrintTo (const DiskBehaviour& behaviour, std::ostream* os) { *os << behaviour.name; }

    /** A writer on a disk that behaves as told, which notes the temporary file it writes. */
    class WriterOnTroubledDisk : public SafeFileWriter
    {
    public:
        WriterOnTroubledDisk (const juce::File& target, const DiskBehaviour& diskBehaviour)
            : SafeFileWriter (target), behaviour (diskBehaviour), folder (target.getParentDirectory())
        {
        }

        juce::StringArray namesSeenWhileWriting;

    protected:
        ssize_t writeSome (int fd, const void* data, size_t numBytes) override
        {
            for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFiles))
                namesSeenWhileWriting.addIfNotAlreadyThere (entry.getFile().getFileName());

            if (behaviour.interruptsEveryOtherWrite && (++calls % 2) == 1)
            {
                errno = EINTR;
                return -1;
            }

            auto count = (ssize_t) numBytes;

            if (behaviour.largestWrite >= 0)
                count = std::min (count, behaviour.largestWrite);

            if (behaviour.bytesThatFit >= 0)
                count = std::min (count, behaviour.bytesThatFit - written);

            if (count <= 0)
            {
                errno = ENOSPC;
                return behaviour.answersZeroWhenFull ? 0 : -1;
            }

            const auto result = ::write (fd, data, (size_t) count);
            written += result > 0 ? result : 0;
            return behaviour.claimsAllItWasGiven ? (ssize_t) numBytes : result;
        }

        bool syncToDisk (int fd) override
        {
            return ! behaviour.syncFails && SafeFileWriter::syncToDisk (fd);
        }

    private:
        const DiskBehaviour behaviour;
        const juce::File folder;
        ssize_t written = 0;
        int calls = 0;
    };

    class SafeFileWriterDiskTest : public ::testing::TestWithParam<DiskBehaviour>
    {
    protected:
        TemporaryFolder folder;
    };

    // About what 99 modules take, more than one page of a disk.
    const std::string document (6200, 'd');
}

TEST_P (SafeFileWriterDiskTest, ReplacesTheFileOnlyWhenEveryByteIsOnDisk)
{
    const auto& behaviour = GetParam();
    const auto target = folder.write ("proj.tvr", "old content");
    ::chmod (target.getFullPathName().toRawUTF8(), 0600);

    WriterOnTroubledDisk writer (target, behaviour);
    EXPECT_EQ (writer.replaceTarget (document.data(), document.size()), behaviour.succeeds);

    EXPECT_EQ (folder.listContents(), juce::StringArray ("proj.tvr")) << "no temporary file may be left behind";
    EXPECT_EQ (readBytes (target), behaviour.succeeds ? document : "old content");
    EXPECT_EQ (getPermissionBits (target), 0600u);
}

INSTANTIATE_TEST_SUITE_P (
    Cases, SafeFileWriterDiskTest,
    ::testing::Values (
        //              name                           fit   largest zero   claims interrupt sync fails  succeeds
        DiskBehaviour { "RoomForEverything",           -1,   -1,     false, false, false,    false,      true },
        DiskBehaviour { "WritesInSmallPieces",         -1,   100,    false, false, false,    false,      true },
        DiskBehaviour { "InterruptedWrites",           -1,   -1,     false, false, true,     false,      true },
        DiskBehaviour { "FullAfterOnePage",            4096, -1,     false, false, false,    false,      false },
        DiskBehaviour { "FullAfterOnePageAnswersZero", 4096, -1,     true,  false, false,    false,      false },
        DiskBehaviour { "FullBeforeTheFirstByte",      0,    -1,     false, false, false,    false,      false },
        DiskBehaviour { "ClaimsMoreThanItWrote",       4096, 4096,   false, true,  false,    false,      false },
        DiskBehaviour { "SyncFails",                   -1,   -1,     false, false, false,    true,       false }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (SafeFileWriterTest, TheTemporaryFileIsNamedSoThatNoProjectDialogListsIt)
{
    TemporaryFolder folder;
    const auto target = folder.getFolder().getChildFile ("proj.tvr");
    WriterOnTroubledDisk writer (target, { "RoomForEverything", -1, -1, false, false, false, false, true });
    ASSERT_TRUE (writer.replaceTarget (document.data(), document.size()));

    ASSERT_EQ (writer.namesSeenWhileWriting.size(), 1);
    const auto temporary = folder.getFolder().getChildFile (writer.namesSeenWhileWriting[0]);

    EXPECT_TRUE (SafeFileWriter::isTemporaryFileFor (temporary, target)) << temporary.getFileName();
    EXPECT_FALSE (temporary.getFileName().matchesWildcard ("*.tvr", true)) << temporary.getFileName();
}

TEST (SafeFileWriterTest, ANewFileGetsTheDefaultModeAndAnOldFileKeepsItsBits)
{
    TemporaryFolder folder;
    const auto umask = ::umask (022);

    for (const mode_t mode : { 0600, 0640, 0666, 0400, 0755 })
    {
        SCOPED_TRACE (mode);
        const auto target = folder.write ("LastRun.xml", "old");
        ::chmod (target.getFullPathName().toRawUTF8(), mode);

        EXPECT_TRUE (SafeFileWriter (target).replaceTarget (document.data(), document.size()));
        EXPECT_EQ (getPermissionBits (target), mode);
    }

    const auto fresh = folder.getFolder().getChildFile ("new.tvr");
    EXPECT_TRUE (SafeFileWriter (fresh).replaceTarget (document.data(), document.size()));
    EXPECT_EQ (getPermissionBits (fresh), 0644u);

    ::umask (umask);
}

TEST (SafeFileWriterTest, RemovesOnlyTheTargetsOwnStaleTemporaryFiles)
{
    TemporaryFolder folder;
    const auto target = folder.write ("LastRun.xml", "last run");

    // Files that only look alike, another file's temporary file, a folder of that name and one
    // in a folder below are not the writer's own.
    for (const auto* name : { ".LastRun.xml.0123ABCD.tmp", ".LastRun.xml.0123abc.tmp", ".LastRun.xml.0123abcde.tmp",
                              ".LastRun.xml.0123abcg.tmp", "LastRun.xml.0123abcd.tmp", ".LastRun.xml.0123abcd.tvr",
                              ".Other.xml.0123abcd.tmp", "LastRun_temp0123abcd.xml" })
        folder.write (name, "kept");

    folder.getFolder().getChildFile (".LastRun.xml.11111111.tmp").createDirectory();
    folder.getFolder().getChildFile ("below").createDirectory();
    folder.write ("below/.LastRun.xml.0123abcd.tmp", "kept");
    const auto kept = folder.listContents();

    for (const auto* name : { ".LastRun.xml.0123abcd.tmp", ".LastRun.xml.ffffffff.tmp" })
        folder.write (name, "stale");

    SafeFileWriter::removeStaleTemporaryFiles (target);

    EXPECT_EQ (folder.listContents(), kept);
    EXPECT_EQ (readBytes (target), "last run");
}
