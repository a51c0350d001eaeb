#include "model/SafeXmlParser.h"
#include "RepeatedText.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <ostream>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// What juce::XmlDocument itself does with the shapes that SafeXmlParser refuses before it parses:
// each test shows that JUCE's parser still behaves as a guard of the scan assumes. After an
// upgrade of JUCE, a test that fails names a guard that may no longer be needed.
namespace
{
    enum class Outcome
    {
        returns,
        crashes,
        keepsRunning
    };

    void PrintTo (Outcome outcome, std::ostream* os)
    {
        *os << (outcome == Outcome::returns ? "returns" : outcome == Outcome::crashes ? "crashes" : "keeps running");
    }

    // The stack of the message thread, on which the application parses: Linux's default.
    constexpr size_t messageThreadStackSize = 8 * 1024 * 1024;

    // A parse that returns at all takes a few milliseconds of processor time here; one that has
    // taken seconds of it goes on for ever. The child's own processor time is what counts, which
    // a busy machine does not add to; the wall-clock limit only keeps a starved child from
    // holding the test for ever.
    constexpr double processorTimeLimit = 3.0;
    constexpr auto wallClockLimit = std::chrono::seconds (120);

    constexpr int childCouldNotRun = 3;

    double toSeconds (const timespec& t)
    {
        return (double) t.tv_sec + (double) t.tv_nsec * 1.0e-9;
    }

    /** The processor time that the running process has taken so far, in seconds; 0 once it has
        ended.
    */
    double processorTimeOf (pid_t process)
    {
        clockid_t clock {};
        timespec used {};

        if (::clock_getcpuclockid (process, &clock) != 0 || ::clock_gettime (clock, &used) != 0)
            return 0.0;

        return toSeconds (used);
    }

    void* parseOnThread (void* text)
    {
        // The tree is destroyed at once: taking it down recurses as deep as building it.
        juce::XmlDocument (juce::String (*static_cast<const std::string*> (text))).getDocumentElement();
        return nullptr;
    }

    /** Parses the text with juce::XmlDocument in a child process, on a thread with the message
        thread's stack, and tells how the parse ends: it returns; the process dies (of a signal,
        or of a sanitizer's report of a stack overflow); or it is still running once it has taken
        the processor time that no returning parse takes, and is killed. Nothing when the child
        could not be run. The test binary has only the one thread, so the child may go on using
        JUCE.
    */
    std::optional<Outcome> parseInChildProcess (const std::string& text)
    {
        // The report of a crash is expected: keep it out of the test's output, in a file in
        // memory that goes with the child.
        const auto discarded = ::memfd_create ("discarded errors", MFD_CLOEXEC);

        if (discarded < 0)
        {
            ADD_FAILURE() << "no file in memory for the child's errors: " << std::strerror (errno);
            return std::nullopt;
        }

        const auto child = ::fork();

        if (child != 0)
            ::close (discarded);

        if (child < 0)
            return std::nullopt;

        if (child == 0)
        {
            if (::dup2 (discarded, STDERR_FILENO) < 0)
                ::_exit (childCouldNotRun);

            pthread_attr_t attributes;
            pthread_t thread;

            if (::pthread_attr_init (&attributes) != 0
                || ::pthread_attr_setstacksize (&attributes, messageThreadStackSize) != 0
                || ::pthread_create (&thread, &attributes, parseOnThread, const_cast<std::string*> (&text)) != 0
                || ::pthread_join (thread, nullptr) != 0)
                ::_exit (childCouldNotRun);

            ::_exit (0);
        }

        const auto deadline = std::chrono::steady_clock::now() + wallClockLimit;
        int status = 0;

        for (;;)
        {
            const auto result = ::waitpid (child, &status, WNOHANG);

            if (result == child)
                break;

            if (result < 0 && errno != EINTR)
                return std::nullopt;

            if (processorTimeOf (child) > processorTimeLimit || std::chrono::steady_clock::now() > deadline)
            {
                ::kill (child, SIGKILL);
                ::waitpid (child, &status, 0);
                return Outcome::keepsRunning;
            }

            std::this_thread::sleep_for (std::chrono::milliseconds (10));
        }

        if (WIFEXITED (status) && WEXITSTATUS (status) == childCouldNotRun)
            return std::nullopt;

        return WIFEXITED (status) && WEXITSTATUS (status) == 0 ? Outcome::returns : Outcome::crashes;
    }

    struct ChildCase
    {
        const char* name;
        std::string text;
        Outcome outcome;

        friend void PrintTo (const ChildCase& c, std::ostream* os) { *os << c.name; }
    };

    class JuceXmlParserOutcomeTest : public ::testing::TestWithParam<ChildCase>
    {
    };
}

TEST_P (JuceXmlParserOutcomeTest, EndsAsTheScanAssumes)
{
    const auto outcome = parseInChildProcess (GetParam().text);

    ASSERT_TRUE (outcome.has_value()) << "the child process could not run the parse";
    EXPECT_EQ (*outcome, GetParam().outcome);
}

// Inside an element the parser skips a processing instruction like white space; text after it
// sends it back to before the instruction, for ever. It recurses once per level of nesting, so
// that a file of the largest size that is read, nested as deep as it can be, overflows the stack.
// The neighbouring shapes that the scan lets through end normally.
INSTANTIATE_TEST_SUITE_P (
    Cases, JuceXmlParserOutcomeTest,
    ::testing::Values (ChildCase { "TextAfterAProcessingInstructionInsideAnElement", "<TVR><?tool?>text</TVR>", Outcome::keepsRunning },
                       ChildCase { "WhiteSpaceAfterAProcessingInstructionInsideAnElement", "<TVR><?tool?> </TVR>", Outcome::returns },
                       ChildCase { "NestedAsDeepAsTheLargestFileHolds", nested ((int) SafeXmlParser::maximumFileSize / 7), Outcome::crashes },
                       ChildCase { "NestedToTheLimit", nested (SafeXmlParser::maximumNestingDepth), Outcome::returns }),
    [] (const auto& info) { return std::string (info.param.name); });

//==============================================================================
namespace
{
    /** The processor time that this thread takes for one parse of the text, in seconds: the
        time it waits while other programs have the processor, which a busy machine adds to the
        wall-clock time, does not count. JUCE's string pool is first rid of the names that
        nothing holds any more, so that the names of earlier parses do not count.
    */
    double timeParse (const juce::String& text)
    {
        juce::StringPool::getGlobalPool().garbageCollect();

        timespec start {}, end {};
        ::clock_gettime (CLOCK_THREAD_CPUTIME_ID, &start);
        juce::XmlDocument (text).getDocumentElement();
        ::clock_gettime (CLOCK_THREAD_CPUTIME_ID, &end);

        return toSeconds (end) - toSeconds (start);
    }

    /** Elements of distinct names, in descending order: each goes to the front of JUCE's string
        pool.
    */
    std::string distinctNames (int count)
    {
        std::string text = "<TVR>";

        for (int i = count; i > 0; --i)
            text += "<n" + std::to_string (1000000 + i) + "/>";

        return text + "</TVR>";
    }

    struct GrowthCase
    {
        const char* name;
        std::function<std::string (int)> make; // the shape at a size
        int size;                              // where it takes a few milliseconds
        bool quadratic;

        friend void PrintTo (const GrowthCase& c, std::ostream* os) { *os << c.name; }
    };

    class JuceXmlParserGrowthTest : public ::testing::TestWithParam<GrowthCase>
    {
    };
}

// Eight times the size takes about eight times the processor time where the cost is linear and
// about 64 times where it grows with the square of the size; the bound lies between them by the
// same factor either way. Measured as processor time, which other programs taking the cores
// do not add to, the ratio stays well inside that factor on a busy machine too: with a busy loop
// on every core it has been seen between 7 and 11 where the cost is linear and above 44 where it
// is quadratic.
TEST_P (JuceXmlParserGrowthTest, CostGrowsAsTheScanAssumes)
{
   #if defined (__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "under AddressSanitizer the time goes to its allocator, whose cost does not grow as the parser's does";
   #endif

    const auto& param = GetParam();
    const auto small = juce::String (param.make (param.size));
    const auto large = juce::String (param.make (8 * param.size));

    // The shortest of five parses of each, taken in turn, so that a moment of contention for the
    // caches does not fall on one size alone.
    double smallTime = 1.0e9, largeTime = 1.0e9;

    for (int i = 0; i < 5; ++i)
    {
        smallTime = std::min (smallTime, timeParse (small));
        largeTime = std::min (largeTime, timeParse (large));
    }

    const auto growth = largeTime / smallTime;

    EXPECT_EQ (growth > 22.6, param.quadratic)
        << "size " << param.size << ": " << smallTime * 1000.0 << " ms of processor time, eight times the size: " << largeTime * 1000.0 << " ms";
}

// Each '&' that starts no predefined entity or character reference makes the parser search the
// rest of the text for a ';'. It copies an attribute value read so far for every reference in it,
// and files every name in JUCE's global string pool, whose insertion moves all the names after
// it. What the scan lets through in any number stays linear: references in text, values within
// the limit of references, and one attribute name repeated (the names, not the attributes, are
// what costs).
INSTANTIATE_TEST_SUITE_P (
    Cases, JuceXmlParserGrowthTest,
    ::testing::Values (
        GrowthCase { "AmpersandsOutsideReferences", [] (int n) { return "<TVR>" + std::string ((size_t) n, '&') + "</TVR>"; }, 2000, true },
        GrowthCase { "ReferencesInOneAttributeValue", [] (int n) { return "<TVR a=\"" + repeated ("x&lt;", n) + "\"/>"; }, 10000, true },
        GrowthCase { "DistinctNames", distinctNames, 1000, true },
        GrowthCase { "ReferencesInText", [] (int n) { return "<TVR>" + repeated ("x&lt;", n) + "</TVR>"; }, 80000, false },
        GrowthCase { "ReferencesInValuesWithinTheLimit",
                     [] (int n) { return "<TVR>" + repeated ("<a b=\"" + repeated ("x&lt;", SafeXmlParser::maximumReferencesPerValue) + "\"/>",
                                                             n / SafeXmlParser::maximumReferencesPerValue) + "</TVR>"; },
                     80000, false },
        GrowthCase { "OneAttributeNameRepeated", [] (int n) { return "<TVR" + repeated (" a=\"1\"", n) + "/>"; }, 80000, false }),
    [] (const auto& info) { return std::string (info.param.name); });

//==============================================================================
// A document type declaration may define entities, which the parser expands wherever they are
// referred to: a few kilobytes of file become any amount of text.
TEST (JuceXmlParserDeclarationTest, ExpandsTheEntitiesADocumentDefines)
{
    const auto value = repeated ("x", 1000);
    const auto document = juce::parseXML ("<!DOCTYPE TVR [<!ENTITY e \"" + value + "\">]><TVR a=\"&e;\">" + repeated ("&e;", 1000) + "</TVR>");

    ASSERT_NE (document, nullptr);
    EXPECT_EQ (document->getStringAttribute ("a").toStdString(), value);
    EXPECT_EQ (document->getAllSubText().length(), 1000 * 1000);
}

// Read through the file's own input source, a declaration pulls in the file it names; given the
// text, as SafeXmlParser gives it, the parser has nothing to read another file through.
TEST (JuceXmlParserDeclarationTest, ReadsTheFileADeclarationNamesOnlyThroughAnInputSource)
{
    TemporaryFolder folder;
    folder.write ("other.dtd", "<!ENTITY e \"from another file\">");
    const auto file = folder.write ("document.xml", "<!DOCTYPE TVR SYSTEM \"other.dtd\"><TVR>&e;</TVR>");

    const auto fromFile = juce::XmlDocument (file).getDocumentElement();
    const auto fromText = juce::XmlDocument (file.loadFileAsString()).getDocumentElement();

    ASSERT_NE (fromFile, nullptr);
    ASSERT_NE (fromText, nullptr);
    EXPECT_EQ (fromFile->getAllSubText(), "from another file");
    EXPECT_NE (fromText->getAllSubText(), "from another file");
}
