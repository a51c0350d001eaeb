/*
 * Tests the diagnostics log that DiagnosticsLog::open starts: where its file lies, the start-up
 * block written on each open, CRLF line ends, the trim of an oversized old log, and a trim that
 * cannot be written. Each test works in its own fresh folder under the temporary directory, and
 * the fixture removes that folder afterwards. readBytes and writeBytes handle the file as raw
 * bytes, so line ends and zero bytes are compared exactly. The trim cases are table-driven through
 * TrimCase, and isStartUpBlocks checks every start-up block.
 */
#include "app/DiagnosticsLog.h"
#include "LogText.h"
#include "support/SmallFileSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace
{
    using LogText::isStartUpBlocks;

    class DiagnosticsLogTest : public ::testing::Test
    {
    protected:
        // Deleting the whole folder, not just the log, also removes the Application and Logs
        // folders that open creates inside it.
        ~DiagnosticsLogTest() override { folder.deleteRecursively(); }

        // Loads the file as raw bytes, not as text, so CR, LF and zero bytes reach the comparison
        // unchanged.
        std::string readBytes() const
        {
            juce::MemoryBlock block;
            logFile.loadFileAsData (block);
            return std::string (static_cast<const char*> (block.getData()), block.getSize());
        }

        // An ASSERT in a void helper returns only from the helper on failure; the test itself goes
        // on.
        void writeBytes (const std::string& bytes) const
        {
            ASSERT_TRUE (logFile.getParentDirectory().createDirectory().wasOk());
            ASSERT_TRUE (logFile.replaceWithData (bytes.data(), bytes.size()));
        }

        // getNonexistentChildFile picks a name that is not yet taken, so two fixtures never share
        // a log.
        juce::File folder { juce::File::getSpecialLocation (juce::File::tempDirectory)
                                .getNonexistentChildFile ("tovrane-log-test", {}, false) };
        // Two folder levels below the test folder do not exist yet, so the first open has to
        // create them.
        juce::File logFile { folder.getChildFile ("Application").getChildFile ("Logs").getChildFile ("diagnostics.txt") };
    };
}

TEST_F (DiagnosticsLogTest, LivesInTheLogsFolderOfTheApplicationsDocumentsFolder)
{
    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    EXPECT_EQ (DiagnosticsLog::getLogFile ("ZQ417M Rigging Calculator"),
               documents.getChildFile ("ZQ417M Rigging Calculator").getChildFile ("Logs").getChildFile ("diagnostics.txt"));
}

TEST_F (DiagnosticsLogTest, AFirstStartCreatesTheFoldersAndWritesExactlyTheStartUpBlock)
{
    // The start is bracketed by two clock readings, because the shown second may tick over during
    // open; the logged time must match one of the two.
    const auto before = juce::Time::getCurrentTime();
    auto logger = DiagnosticsLog::open (logFile, "1.2.3");
    const auto after = juce::Time::getCurrentTime();

    const auto bytes = readBytes();
    ASSERT_TRUE (isStartUpBlocks (bytes, "1.2.3")) << bytes;

    // The time is the local time of the start, on the 12-hour clock.
    const auto timeLine = bytes.substr (bytes.find ("Log started: ") + 13);
    // The time runs up to the CR of the line's CRLF end; the 13 on the line above is the length of
    // "Log started: ".
    const auto shown = timeLine.substr (0, timeLine.find ('\r'));
    // The arguments ask for date, time and seconds on the 12-hour clock.
    EXPECT_TRUE (shown == before.toString (true, true, true, false).toStdString()
                 || shown == after.toString (true, true, true, false).toStdString())
        << shown;
}

// Each inner scope destroys its logger before the next open, so the second open appends to a file
// that is already closed.
TEST_F (DiagnosticsLogTest, LinesAreAppendedWithCrLfAndEachStartAddsABlock)
{
    {
        auto logger = DiagnosticsLog::open (logFile, "1.0.308");
        logger->logMessage (DiagnosticsLog::closingLine);
    }
    {
        auto logger = DiagnosticsLog::open (logFile, "1.0.308");
        logger->logMessage (DiagnosticsLog::closingLine);
    }

    // The whole file must hold two blocks for the same version, each followed by the closing line
    // with its CRLF.
    EXPECT_TRUE (isStartUpBlocks (readBytes(), "1.0.308", 2, "...Closing down logger on a clean exit\r\n")) << readBytes();
}

namespace
{
    // One old log made of 'x' bytes, with at most one line break and one zero byte placed in it,
    // and how much of its end must survive the open.
    struct TrimCase
    {
        const char* name;
        juce::int64 size;         // bytes of the old log
        juce::int64 lineBreakAt;  // position of the only line break, -1 for none
        // '\n' or '\r'; ignored when lineBreakAt is -1.
        char lineBreak;
        juce::int64 zeroAt;       // position of a zero byte, -1 for none
        juce::int64 expectedKept; // bytes of the old log that remain at its end
    };

    class DiagnosticsLogTrimTest : public DiagnosticsLogTest,
                                   public ::testing::WithParamInterface<TrimCase>
    {
    };

    // The size above which open trims; the test name calls it one mebibyte.
    constexpr juce::int64 limit = DiagnosticsLog::maximumInitialSize;
}

TEST_P (DiagnosticsLogTrimTest, ALogAboveOneMebibyteIsCutAtALineBreakOfItsLastMebibyte)
{
    const auto& param = GetParam();
    std::string old ((size_t) param.size, 'x');

    if (param.lineBreakAt >= 0)
        old[(size_t) param.lineBreakAt] = param.lineBreak;

    if (param.zeroAt >= 0)
        old[(size_t) param.zeroAt] = '\0';

    writeBytes (old);
    // The returned logger is not kept; only what open wrote to the file is checked.
    DiagnosticsLog::open (logFile, "9");

    const auto bytes = readBytes();
    const auto kept = (size_t) param.expectedKept;
    ASSERT_GE (bytes.size(), kept);
    // The kept bytes must be the old log's tail, and the new start-up block must follow them
    // directly.
    EXPECT_EQ (bytes.substr (0, kept), old.substr (old.size() - kept));
    EXPECT_TRUE (isStartUpBlocks (std::string_view (bytes).substr (kept), "9")) << bytes.substr (kept);
}

// In the one-byte-over case the last limit bytes start at index 1, where the break lies, so limit
// bytes are kept with the break first. With the only break at index 0 there is no break in that
// tail and nothing is cut. In the carriage-return case the tail starts at index 100, and the cut
// at index 5000 keeps limit + 100 - 5000 bytes, starting with the '\r'.
INSTANTIATE_TEST_SUITE_P (
    Cases, DiagnosticsLogTrimTest,
    ::testing::Values (
        TrimCase { "ExactlyTheLimitIsKept", limit, 5, '\n', -1, limit },
        TrimCase { "OneByteOverIsCutAtTheFirstBreakFromTheSecondByte", limit + 1, 1, '\n', -1, limit },
        TrimCase { "ABreakInTheFirstByteIsNotInTheTail", limit + 1, 0, '\n', -1, limit + 1 },
        TrimCase { "CutAtACarriageReturn", limit + 100, 5000, '\r', -1, limit + 100 - 5000 },
        TrimCase { "NoLineBreakInTheTailKeepsTheWholeLog", limit + 100, -1, '\n', -1, limit + 100 },
        TrimCase { "AZeroByteBeforeTheBreakKeepsTheWholeLog", limit + 100, 5000, '\n', 200, limit + 100 }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST_F (DiagnosticsLogTest, ATrimThatDoesNotFitOnTheDiskLeavesTheLogWhole)
{
    // A log of 2.16 MB on a disk with less room than the 1 MiB that the trim writes.
    SmallFileSystem disk (2560 * 1024);

    // Mounting the small file system can fail on some machines, so the test is skipped instead of
    // failed.
    if (! disk.isMounted())
        GTEST_SKIP() << disk.getReasonNotMounted();

    std::string old;

    // Whole CRLF lines, so the log has breaks throughout and would be cut if the trimmed copy
    // could be written.
    while (old.size() < 2160000)
        old += "A line of the log written in an earlier run of the application, with its time\r\n";

    const auto log = disk.getFolder().getChildFile ("Logs").getChildFile ("diagnostics.txt");
    ASSERT_TRUE (log.getParentDirectory().createDirectory().wasOk());
    ASSERT_TRUE (log.replaceWithData (old.data(), old.size()));
    // This assertion makes sure the trimmed copy of maximumInitialSize bytes cannot fit in what is
    // left of the disk.
    ASSERT_LT (disk.getFreeBytes(), (size_t) DiagnosticsLog::maximumInitialSize);

    DiagnosticsLog::open (log, "9");

    juce::MemoryBlock block;
    log.loadFileAsData (block);
    const std::string bytes (static_cast<const char*> (block.getData()), block.getSize());
    ASSERT_GE (bytes.size(), old.size());
    EXPECT_TRUE (bytes.compare (0, old.size(), old) == 0) << "the old log was not kept whole";
    EXPECT_TRUE (isStartUpBlocks (std::string_view (bytes).substr (old.size()), "9")) << bytes.substr (old.size());
    // Exactly one entry remains, the log itself.
    EXPECT_EQ (log.getParentDirectory().findChildFiles (juce::File::findFilesAndDirectories, false).size(), 1)
        << "no temporary file may be left behind";
}
