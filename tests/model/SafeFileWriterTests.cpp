/*
 * Gtest cases for SafeFileWriter, which replaces a target file with a whole buffer and must leave
 * the old content in place unless every byte was written and synced. WriterOnTroubledDisk
 * overrides the writeSome and syncToDisk hooks to act out short writes, interrupted writes, full
 * disks and failing syncs. Other suites cover the file mode kept or given, the clean-up of stale
 * temporary files, links followed to the file they name, nodes that are not regular files, and
 * owners who may write but not read. Most cases also check that no temporary file is left behind.
 * Several tests set the process umask to 022 and put the old mask back at their end.
 */
#include "model/SafeFileWriter.h"
#include "TemporaryFolder.h"
#include "support/ForkedChild.h"
#include "support/SaveOutcomePrinter.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace
{
    // The whole file as text, for byte-for-byte comparison with document.
    std::string readBytes (const juce::File& file)
    {
        juce::MemoryBlock data;
        file.loadFileAsData (data);
        return data.toString().toStdString();
    }

    // Mode bits including setuid, setgid and sticky (07777), or 0 if stat fails; stat follows
    // links, so a link reports the mode of the file it names.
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
        // Every odd-numbered call fails with EINTR, so the writer must retry rather than give up.
        bool interruptsEveryOtherWrite;
        bool syncFails;
        // The outcome the test expects replaceTarget to report.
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

        // Every file name seen in the folder during any write, without duplicates; the naming test
        // reads it to find the temporary file.
        juce::StringArray namesSeenWhileWriting;

    protected:
        ssize_t writeSome (int fd, const void* data, size_t numBytes) override
        {
            // Lists the folder before each write, while the temporary file exists and has not yet
            // replaced the target.
            for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFiles))
                namesSeenWhileWriting.addIfNotAlreadyThere (entry.getFile().getFileName());

            // calls runs 1, 2, 3, and so on; each odd call fails, so every first attempt is
            // interrupted and its retry goes through.
            if (behaviour.interruptsEveryOtherWrite && (++calls % 2) == 1)
            {
                errno = EINTR;
                return -1;
            }

            auto count = (ssize_t) numBytes;

            if (behaviour.largestWrite >= 0)
                count = std::min (count, behaviour.largestWrite);

            // Caps the write at the room left. In "FullAfterOnePage", the first call writes 4096
            // of the 6200 bytes; the next call gets min(2104, 4096 - 4096) = 0 and reports the
            // disk full.
            if (behaviour.bytesThatFit >= 0)
                count = std::min (count, behaviour.bytesThatFit - written);

            if (count <= 0)
            {
                // errno is set even when 0 is returned, to act like a full disk that answers 0.
                errno = ENOSPC;
                return behaviour.answersZeroWhenFull ? 0 : -1;
            }

            const auto result = ::write (fd, data, (size_t) count);
            written += result > 0 ? result : 0;
            // In "ClaimsMoreThanItWrote", the first call writes 4096 of the 6200 bytes yet reports
            // 6200, and the case still expects the save to fail.
            return behaviour.claimsAllItWasGiven ? (ssize_t) numBytes : result;
        }

        bool syncToDisk (int fd) override
        {
            // A failing sync is reported without calling the real one; otherwise the base class
            // syncs.
            return ! behaviour.syncFails && SafeFileWriter::syncToDisk (fd);
        }

    private:
        const DiskBehaviour behaviour;
        const juce::File folder;
        // Bytes really written so far, across all calls, measured against bytesThatFit.
        ssize_t written = 0;
        int calls = 0;
    };

    class SafeFileWriterDiskTest : public ::testing::TestWithParam<DiskBehaviour>
    {
    protected:
        // A fresh folder for each case.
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
    EXPECT_EQ (writer.replaceTarget (document.data(), document.size()), behaviour.succeeds ? SaveOutcome::saved : SaveOutcome::notSaved);

    EXPECT_EQ (folder.listContents(), juce::StringArray ("proj.tvr")) << "no temporary file may be left behind";
    EXPECT_EQ (readBytes (target), behaviour.succeeds ? document : "old content");
    EXPECT_EQ (getPermissionBits (target), 0600u);
}

// A limit of 4096 is below the 6200-byte document, so those cases run out of room after one page.
// "FullBeforeTheFirstByte" fails on the very first call. Pieces of 100 bytes need 62 writes.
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
    // The target does not exist yet, so the only name seen during the writes is the temporary
    // file's.
    const auto target = folder.getFolder().getChildFile ("proj.tvr");
    WriterOnTroubledDisk writer (target, { "RoomForEverything", -1, -1, false, false, false, false, true });
    ASSERT_EQ (writer.replaceTarget (document.data(), document.size()), SaveOutcome::saved);

    ASSERT_EQ (writer.namesSeenWhileWriting.size(), 1);
    const auto temporary = folder.getFolder().getChildFile (writer.namesSeenWhileWriting[0]);

    EXPECT_TRUE (SafeFileWriter::isTemporaryFileFor (temporary, target)) << temporary.getFileName();
    // A name not matching "*.tvr" keeps file dialogs filtered by that pattern from listing it.
    EXPECT_FALSE (temporary.getFileName().matchesWildcard ("*.tvr", true)) << temporary.getFileName();
}

TEST (SafeFileWriterTest, ANewFileGetsTheDefaultModeAndAnOldFileKeepsItsBits)
{
    TemporaryFolder folder;
    // Fixes the umask, so the default mode checked below does not depend on the environment.
    const auto umask = ::umask (022);

    // Includes 0400, a file its owner may not write, and 0755 with execute bits; each must come
    // back with exactly the mode it had.
    for (const mode_t mode : { 0600, 0640, 0666, 0400, 0755 })
    {
        SCOPED_TRACE (mode);
        const auto target = folder.write ("LastRun.xml", "old");
        ::chmod (target.getFullPathName().toRawUTF8(), mode);

        EXPECT_EQ (SafeFileWriter (target).replaceTarget (document.data(), document.size()), SaveOutcome::saved);
        EXPECT_EQ (getPermissionBits (target), mode);
    }

    const auto fresh = folder.getFolder().getChildFile ("new.tvr");
    EXPECT_EQ (SafeFileWriter (fresh).replaceTarget (document.data(), document.size()), SaveOutcome::saved);
    // A file that did not exist gets 0644 under the mask of 022.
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

    // A folder named in the writer's own pattern must also survive the clean-up.
    folder.getFolder().getChildFile (".LastRun.xml.11111111.tmp").createDirectory();
    folder.getFolder().getChildFile ("below").createDirectory();
    folder.write ("below/.LastRun.xml.0123abcd.tmp", "kept");
    // A snapshot of everything that must remain, taken before the two files that must go are
    // added.
    const auto kept = folder.listContents();

    // Both names have the form the clean-up removes: a dot, the target's name, eight lowercase hex
    // digits and ".tmp". Each kept look-alike above changes one part of that form.
    for (const auto* name : { ".LastRun.xml.0123abcd.tmp", ".LastRun.xml.ffffffff.tmp" })
        folder.write (name, "stale");

    SafeFileWriter::removeStaleTemporaryFiles (target);

    EXPECT_EQ (folder.listContents(), kept);
    // The clean-up leaves the target itself untouched.
    EXPECT_EQ (readBytes (target), "last run");
}

//==============================================================================
namespace
{
    /** Every entry below the folder, links not followed: its kind and what it holds. */
    std::map<std::string, std::string> describeContents (const juce::File& folder)
    {
        namespace fs = std::filesystem;
        const fs::path root (folder.getFullPathName().toStdString());
        std::map<std::string, std::string> contents;

        // recursive_directory_iterator does not follow directory links by default, so a link to a
        // folder appears once, as a link.
        for (const auto& entry : fs::recursive_directory_iterator (root))
        {
            const auto path = entry.path();
            auto& description = contents[path.lexically_relative (root).string()];

            // read_symlink returns the link's stored text, so a relative link is compared exactly
            // as written.
            if (entry.is_symlink())
                description = "link to " + fs::read_symlink (path).string();
            else if (entry.is_directory())
                description = "folder";
            else
            {
                char mode[8];
                // Three octal digits such as 640, so the "file 640 " prefix is nine characters
                // long, which the link test keeps with substr (0, 9).
                std::snprintf (mode, sizeof (mode), "%03o", (unsigned) getPermissionBits (juce::File (path.string())));
                description = "file " + std::string (mode) + " " + readBytes (juce::File (path.string()));
            }
        }

        return contents;
    }

    void makeLink (const juce::File& folder, const char* link, const std::string& text)
    {
        // Stores text verbatim, relative or absolute; a failed ASSERT here ends only this helper,
        // not the calling test.
        ASSERT_EQ (::symlink (text.c_str(), folder.getChildFile (link).getFullPathName().toRawUTF8()), 0) << link;
    }

    /** A chain of the given number of links from "proj.tvr" to "shows/real.tvr". */
    void makeChain (const juce::File& folder, int links)
    {
        // For 3 links, proj.tvr points to link1, link1 to link2, and link2 to shows/real.tvr; for
        // 1 link, proj.tvr points straight at shows/real.tvr.
        for (int i = 0; i < links; ++i)
        {
            const auto name = i == 0 ? std::string ("proj.tvr") : "link" + std::to_string (i);
            makeLink (folder, name.c_str(), i == links - 1 ? std::string ("shows/real.tvr") : "link" + std::to_string (i + 1));
        }
    }

    struct LinkCase
    {
        const char* name;
        void (*makeLinks) (const juce::File& folder); // "proj.tvr" is the target
        const char* replaced;                         // the file that gets the bytes; nullptr: the save fails
    };

    void PrintTo (const LinkCase& testCase, std::ostream* os) { *os << testCase.name; }

    /** A folder with the file "shows/real.tvr" (mode 0640), and files of that name beside the
        link and in "deep", where a link read from the wrong folder would lead.
    */
    class SafeFileWriterLinkTest : public ::testing::TestWithParam<LinkCase>
    {
    protected:
        SafeFileWriterLinkTest()
        {
            // Three files share a name but hold different contents, so a link resolved in the
            // wrong folder writes a file the expected state shows as unchanged; mode 0640 shows
            // whose bits are kept.
            for (const auto* name : { "shows/real.tvr", "real.tvr", "deep/real.tvr" })
            {
                folder.getFolder().getChildFile (name).getParentDirectory().createDirectory();
                folder.write (name, std::string ("old ") + name);
                ::chmod (folder.getFolder().getChildFile (name).getFullPathName().toRawUTF8(), 0640);
            }

            // The folder that the "inner" link in the ".." case points to.
            folder.getFolder().getChildFile ("deep/inner").createDirectory();
        }

        TemporaryFolder folder;
    };
}

TEST_P (SafeFileWriterLinkTest, SavesTheFileThatTheLinksNameAndKeepsTheLinks)
{
    const auto& param = GetParam();
    const auto umask = ::umask (022);
    param.makeLinks (folder.getFolder());
    // The expected state is this snapshot with at most one file's entry replaced after the save.
    auto expected = describeContents (folder.getFolder());

    const auto saved = SafeFileWriter (folder.getFolder().getChildFile ("proj.tvr")).replaceTarget (document.data(), document.size());
    EXPECT_EQ (saved, param.replaced != nullptr ? SaveOutcome::saved : SaveOutcome::notSaved);

    // The replaced file keeps its bits, a new one gets the default; the links stay as they were,
    // and no temporary file is left anywhere.
    if (param.replaced != nullptr)
    {
        const auto old = expected.find (param.replaced);
        // Keeps the nine-character "file 640 " prefix of the old entry; a file that did not exist
        // gets "file 644 ", the default mode under umask 022.
        expected[param.replaced] = (old != expected.end() ? old->second.substr (0, 9) : std::string ("file 644 ")) + document;
    }

    EXPECT_EQ (describeContents (folder.getFolder()), expected);
    ::umask (umask);
}

INSTANTIATE_TEST_SUITE_P (
    Cases, SafeFileWriterLinkTest,
    ::testing::Values (
        LinkCase { "RelativeLink", [] (const juce::File& f) { makeLink (f, "proj.tvr", "shows/real.tvr"); }, "shows/real.tvr" },
        LinkCase { "AbsoluteLink",
                   [] (const juce::File& f) { makeLink (f, "proj.tvr", f.getChildFile ("shows/real.tvr").getFullPathName().toStdString()); },
                   "shows/real.tvr" },
        // Each link's text is read from the folder of that link.
        LinkCase { "ChainOfLinksInTwoFolders",
                   [] (const juce::File& f)
                   {
                       makeLink (f, "proj.tvr", "shows/next.tvr");
                       // "real.tvr" is read in shows, not in the top folder, where another file of
                       // that name exists.
                       makeLink (f, "shows/next.tvr", "real.tvr");
                   },
                   "shows/real.tvr" },
        // ".." after a linked folder is the parent of the folder it names, as the system reads it.
        LinkCase { "DotDotAfterALinkedFolder",
                   [] (const juce::File& f)
                   {
                       makeLink (f, "inner", "deep/inner");
                       // The system resolves "inner/../real.tvr" to deep/real.tvr; removing
                       // "inner/.." from the text would give the top-level real.tvr instead.
                       makeLink (f, "proj.tvr", "inner/../real.tvr");
                   },
                   "deep/real.tvr" },
        LinkCase { "LinkToANewFileInAFolderThatExists", [] (const juce::File& f) { makeLink (f, "proj.tvr", "shows/new.tvr"); }, "shows/new.tvr" },
        LinkCase { "LinkToANewFileInAFolderThatDoesNotExist", [] (const juce::File& f) { makeLink (f, "proj.tvr", "missing/new.tvr"); }, nullptr },
        LinkCase { "LinkToAFolder", [] (const juce::File& f) { makeLink (f, "proj.tvr", "shows"); }, nullptr },
        LinkCase { "LinkToAFolderWithASlash", [] (const juce::File& f) { makeLink (f, "proj.tvr", "shows/"); }, nullptr },
        LinkCase { "LinkToItself", [] (const juce::File& f) { makeLink (f, "proj.tvr", "proj.tvr"); }, nullptr },
        LinkCase { "LoopOfTwoLinks",
                   [] (const juce::File& f)
                   {
                       // Two links that name each other, so resolving them never reaches a file.
                       makeLink (f, "proj.tvr", "other.tvr");
                       makeLink (f, "other.tvr", "proj.tvr");
                   },
                   nullptr },
        LinkCase { "LongestChain", [] (const juce::File& f) { makeChain (f, SafeFileWriter::maximumLinkHops); }, "shows/real.tvr" },
        LinkCase { "ChainOfOneLinkTooMany", [] (const juce::File& f) { makeChain (f, SafeFileWriter::maximumLinkHops + 1); }, nullptr }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (SafeFileWriterTest, TheCleanUpOfALinkRemovesWhatWasLeftBesideTheFileItNames)
{
    TemporaryFolder folder;
    folder.getFolder().getChildFile ("shows").createDirectory();
    folder.write ("shows/real.xml", "last run");
    makeLink (folder.getFolder(), "LastRun.xml", "shows/real.xml");
    // A stale temporary file beside the file the link names, which the clean-up must remove.
    folder.write ("shows/.real.xml.0badcafe.tmp", "stale");
    // Another file's temporary file with the same hex part, which must be kept.
    const auto kept = folder.write ("shows/.other.xml.0badcafe.tmp", "another file's");

    SafeFileWriter::removeStaleTemporaryFiles (folder.getFolder().getChildFile ("LastRun.xml"));

    EXPECT_FALSE (folder.getFolder().getChildFile ("shows/.real.xml.0badcafe.tmp").exists());
    EXPECT_TRUE (kept.existsAsFile());
    EXPECT_EQ (readBytes (folder.getFolder().getChildFile ("LastRun.xml")), "last run");
}

//==============================================================================
namespace
{
    /** A node of the file system that is not a regular file, made where the test says. */
    struct NodeKind
    {
        const char* name;
        bool (*make) (const std::string& path);
        // Cases with this set are skipped unless the process runs with an effective user id of 0.
        bool needsSuperuser;
    };

    bool makeFifo (const std::string& path)
    {
        return ::mkfifo (path.c_str(), 0644) == 0;
    }

    bool makeSocket (const std::string& path)
    {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;

        // sun_path has a fixed size; a path that would not fit with its terminating zero fails
        // here instead of being cut short.
        if (path.size() >= sizeof (address.sun_path))
            return false;

        std::memcpy (address.sun_path, path.c_str(), path.size() + 1);
        const auto fd = ::socket (AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Binding creates the socket file, which remains after the descriptor is closed.
        const auto bound = fd >= 0 && ::bind (fd, reinterpret_cast<const sockaddr*> (&address), sizeof (address)) == 0;

        if (fd >= 0)
            ::close (fd);

        return bound;
    }

    // A character device with the numbers of the null device, made in the test's own folder.
    bool makeDevice (const std::string& path)
    {
        // Making a character device requires privilege, hence needsSuperuser in its table entry.
        return ::mknod (path.c_str(), S_IFCHR | 0666, ::makedev (1, 3)) == 0;
    }

    const NodeKind nodeKinds[] = {
        { "Fifo", makeFifo, false },
        { "Socket", makeSocket, false },
        { "Device", makeDevice, true },
    };

    struct NodeCase
    {
        const NodeKind* kind;
        bool throughALink; // "proj.tvr" links to "shows/node"; else it is the node
    };

    void PrintTo (const NodeCase& testCase, std::ostream* os) { *os << testCase.kind->name << (testCase.throughALink ? " through a link" : ""); }

    class SafeFileWriterNodeTest : public ::testing::TestWithParam<NodeCase>
    {
    };

    // Six cases: each of the three kinds, both directly and through a link.
    std::vector<NodeCase> makeNodeCases()
    {
        std::vector<NodeCase> cases;

        for (const auto& kind : nodeKinds)
            for (const auto throughALink : { false, true })
                cases.push_back ({ &kind, throughALink });

        return cases;
    }
}

TEST_P (SafeFileWriterNodeTest, ReplacesOnlyARegularFile)
{
    const auto& param = GetParam();

    if (param.kind->needsSuperuser && ::geteuid() != 0)
        GTEST_SKIP() << "only the superuser may make a device node";

    TemporaryFolder folder;
    ASSERT_TRUE (folder.getFolder().getChildFile ("shows").createDirectory().wasOk());
    const auto target = folder.getFolder().getChildFile ("proj.tvr");
    const auto node = param.throughALink ? folder.getFolder().getChildFile ("shows/node") : target;
    // errno still holds the failure of the make call when it reports false.
    ASSERT_TRUE (param.kind->make (node.getFullPathName().toStdString())) << std::strerror (errno);

    if (param.throughALink)
        makeLink (folder.getFolder(), "proj.tvr", "shows/node");

    struct stat before;
    // lstat describes the node itself, and its inode, mode and device numbers are compared after
    // the save.
    ASSERT_EQ (::lstat (node.getFullPathName().toRawUTF8(), &before), 0);
    const auto contents = folder.listContents();

    EXPECT_EQ (SafeFileWriter (target).replaceTarget (document.data(), document.size()), SaveOutcome::notSaved);

    // The node itself is still there, untouched; nothing was left beside it.
    struct stat after;
    ASSERT_EQ (::lstat (node.getFullPathName().toRawUTF8(), &after), 0);
    // The same inode shows the node was not replaced by a regular file.
    EXPECT_EQ (after.st_ino, before.st_ino);
    EXPECT_EQ (after.st_mode, before.st_mode);
    EXPECT_EQ (after.st_rdev, before.st_rdev);
    EXPECT_EQ (folder.listContents(), contents) << "no temporary file may be left behind";

    if (param.throughALink)
    {
        // The link's stored text is unchanged.
        EXPECT_EQ (target.getNativeLinkedTarget(), juce::String ("shows/node"));
    }
}

INSTANTIATE_TEST_SUITE_P (
    Cases, SafeFileWriterNodeTest, ::testing::ValuesIn (makeNodeCases()),
    [] (const auto& info) { return std::string (info.param.kind->name) + (info.param.throughALink ? "ThroughALink" : ""); });

//==============================================================================
namespace
{
    /** A save by the owner of a folder or file whose bits keep the owner from reading it. */
    struct OwnerCase
    {
        const char* name;
        mode_t folderMode;
        // A signed int so that -1 can mean no old file.
        int fileMode; // the old file's, -1 for none
        mode_t expectedMode;
    };

    void PrintTo (const OwnerCase& testCase, std::ostream* os) { *os << testCase.name; }

    class SafeFileWriterOwnerTest : public ::testing::TestWithParam<OwnerCase>
    {
    };
}

TEST_P (SafeFileWriterOwnerTest, SavesWhereTheOwnerMayWriteButNotRead)
{
    const auto& param = GetParam();
    TemporaryFolder folder;
    const auto box = folder.getFolder().getChildFile ("box");
    ASSERT_TRUE (box.createDirectory().wasOk());
    const auto target = box.getChildFile ("proj.tvr");

    if (param.fileMode >= 0)
        folder.write ("box/proj.tvr", "old project");

    // The superuser reads anything: the save is made by an unprivileged owner of both.
    for (const auto& file : { box, target })
    {
        // When running as root, gives the folder and the file to the unprivileged user, so the
        // forked child owns them after dropping privileges; only files that exist are handed over.
        if (::geteuid() == 0 && file.exists())
        {
            ASSERT_EQ (::lchown (file.getFullPathName().toRawUTF8(), ForkedChild::unprivilegedUser, ForkedChild::unprivilegedGroup), 0);
        }
    }

    if (param.fileMode >= 0)
        ::chmod (target.getFullPathName().toRawUTF8(), (mode_t) param.fileMode);

    ::chmod (box.getFullPathName().toRawUTF8(), param.folderMode);

    // The lambda runs in a forked process; its return value is the exit code, 0 when saved.
    ForkedChild owner ([&]
    {
        if (! ForkedChild::becomeUnprivilegedUser())
            return ForkedChild::couldNotRun;

        ::umask (022);
        // Sets the umask inside the child, so a new file's mode is predictable.
        return SafeFileWriter (target).replaceTarget (document.data(), document.size()) == SaveOutcome::saved ? 0 : 1;
    });

    EXPECT_EQ (owner.waitForExit(), 0);

    ::chmod (box.getFullPathName().toRawUTF8(), 0700);
    // The mode is checked before the file is made readable below.
    EXPECT_EQ (getPermissionBits (target), param.expectedMode);
    ::chmod (target.getFullPathName().toRawUTF8(), 0600);
    EXPECT_EQ (readBytes (target), document);
    // Exactly one entry: the target itself.
    EXPECT_EQ (box.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1) << "no temporary file may be left behind";
}

// "FileThatItsOwnerMayNotRead" keeps 0200 and "FileWithNoBits" keeps 0000, so an old file's bits
// carry over even when its owner cannot read it. With no old file, the new one gets 0644.
INSTANTIATE_TEST_SUITE_P (
    Cases, SafeFileWriterOwnerTest,
    ::testing::Values (
        // A drop box: its files may be made, its list not read, so it cannot be opened to sync it.
        OwnerCase { "FolderThatMayBeWrittenButNotRead", 0333, -1, 0644 },
        OwnerCase { "FileThatItsOwnerMayNotRead", 0755, 0200, 0200 },
        OwnerCase { "FileWithNoBits", 0755, 0000, 0000 }),
    [] (const auto& info) { return std::string (info.param.name); });
