/*
 * Tests SafeXmlParser::parseFile by writing bytes to a real file in a temporary folder and
 * checking whether an element comes back. One parameterised table lists documents that must parse
 * and shapes that must be refused. Separate tests cover the file-size limit, inputs large enough
 * to hang or crash a plain parse, and paths that are not regular files. The helpers build
 * documents at and just past each limit (references per value, attributes per element, distinct
 * names, nesting), so every limit is tried from both sides.
 */
#include "model/SafeXmlParser.h"
#include "RepeatedText.h"
#include "TemporaryFolder.h"
#include "support/FifoWithoutWriter.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace
{
    // bytes are written to the file unchanged, so a case built with an explicit length can hold
    // zero bytes; parses tells whether an element must come back.
    struct ParseCase
    {
        const char* name;
        std::string bytes;
        bool parses;
    };

    // Prints a case by its name rather than by its bytes, which can be long or hold bytes that do
    // not print.
    void PrintTo (const ParseCase& testCase, std::ostream* os) { *os << testCase.name; }

    /** An element "TVR" with the given number of attributes, whose values hold the given number
        of references each.
    */
    std::string withAttributes (int numAttributes, int referencesInEach = 0)
    {
        std::string text = "<TVR";

        for (int i = 0; i < numAttributes; ++i)
        {
            // The names a0, a1, ... are all distinct, so the element holds numAttributes separate
            // attributes, unlike RepeatedAttributesBeyondTheLimit, which repeats one name.
            text += " a" + std::to_string (i) + "=\"";

            // Half the references are named ("x&lt;") and the rest numeric ("&#55;"), so a value
            // at the limit mixes both kinds; an odd count gives the extra one to the numeric side,
            // e.g. 5 gives two "x&lt;" and three "&#55;".
            text += repeated ("x&lt;", referencesInEach / 2) + repeated ("&#55;", referencesInEach - referencesInEach / 2);

            text += "\"";
        }

        // With no attributes the result is just "<TVR/>".
        return text + "/>";
    }

    /** A document of the given number of distinct names: the root, then elements of new names
        with an attribute of a name already used.
    */
    std::string withDistinctNames (int numNames, int repeatsOfEach = 1)
    {
        // The root TVR plus n1 to n(numNames-1) makes numNames names, and the attribute named TVR
        // reuses the root's name, so it adds none; e.g. 3 gives "<TVR><n1 TVR="1"/><n2
        // TVR="1"/></TVR>".
        std::string text = "<TVR>";

        // Each repeat adds elements but no new names, so with 3 repeats the names stay at the
        // limit while the element count triples.
        for (int repeat = 0; repeat < repeatsOfEach; ++repeat)
            for (int i = 1; i < numNames; ++i)
                text += "<n" + std::to_string (i) + " TVR=\"1\"/>";

        return text + "</TVR>";
    }

    /** A device that never ends, with the numbers of the zero device, made in a folder of the
        test's own: only the superuser may make one, as CI is.
        A file system mounted nodev (a tmpfs often is) holds the node but will not open it, and
        the parser would then refuse it without ever looking at a device; so the node is made
        in one folder after another until one opens it, as the parser would.
    */
    struct NeverEndingDevice
    {
        // Parents are tried in order: the temporary folder, the home folder, then the folder of
        // the test executable; the first whose node is both made and opened is kept.
        NeverEndingDevice()
        {
            const juce::File parents[] = { juce::File::getSpecialLocation (juce::File::tempDirectory),
                                           juce::File::getSpecialLocation (juce::File::userHomeDirectory),
                                           juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory() };

            for (const auto& parent : parents)
            {
                // Holding each candidate in a unique_ptr lets one that fails be dropped when the
                // loop moves on, while the one that works is moved into folder and outlives the
                // constructor.
                auto candidate = std::make_unique<TemporaryFolder> (parent);
                const auto node = candidate->getFolder().getChildFile ("zero.tvr");
                const auto path = node.getFullPathName();

                const auto refuse = [&] (const char* what)
                {
                    // errno is taken first, because building the message below may call functions
                    // that change it.
                    const auto error = errno;
                    problems += "\n  " + parent.getFullPathName().toStdString() + ": cannot " + what + " it: " + std::strerror (error);
                };

                // A character node with mode 0644 can be read by anyone; without the privilege
                // mknod fails, and the reason goes to problems.
                if (::mknod (path.toRawUTF8(), S_IFCHR | 0644, ::makedev (1, 5)) != 0)
                {
                    refuse ("make");
                    continue;
                }

                // O_NONBLOCK keeps this trial open from waiting; the descriptor is only a probe
                // and is closed at once.
                const auto fd = ::open (path.toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);

                if (fd < 0)
                {
                    refuse ("open");
                    continue;
                }

                ::close (fd);
                // folder and file are set only on success, so file stays a default juce::File when
                // every parent failed.
                folder = std::move (candidate);
                file = node;
                return;
            }
        }

        // Owns the folder that holds the node, so the node lasts as long as this object.
        std::unique_ptr<TemporaryFolder> folder;
        juce::File file;      // none when no folder would do
        std::string problems; // why each folder tried would not do
    };

    // The fixture gives each case a fresh TemporaryFolder.
    class SafeXmlParserTest : public ::testing::TestWithParam<ParseCase>
    {
    protected:
        TemporaryFolder folder;
    };
}

TEST_P (SafeXmlParserTest, ParsesWellFormedDocumentsAndRefusesWhatTheParserHandlesUnsafely)
{
    // The bytes go through a real file because parseFile takes a file, so its reading of files is
    // part of what each case checks.
    const auto file = folder.write ("document.xml", GetParam().bytes);
    const auto element = SafeXmlParser::parseFile (file);

    EXPECT_EQ (element != nullptr, GetParam().parses);
}

// Cases that must parse come first, then cases that must be refused; each case's name becomes its
// test name, so names must be unique and made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P (
    Cases, SafeXmlParserTest,
    ::testing::Values (
        ParseCase { "Plain", R"(<TVR version="1"/>)", true },
        ParseCase { "HeaderCommentsAndProcessingInstructions",
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<!-- saved --><?tool x?>"
                    "<TVR><!-- <a> --><A/><?tool </TVR> ?></TVR>",
                    true },
        ParseCase { "PredefinedEntitiesAndCharacterReferences",
                    R"(<TVR a="&amp;&lt;&gt;&quot;&apos;&#55;&#x37;&#X37;&AMP;">x &amp; y &#123456789012; &#xFFFFFFFF;</TVR>)",
                    true },
        ParseCase { "CdataSection", "<TVR><![CDATA[ <a> &undefined; </TVR> ]]></TVR>", true },
        ParseCase { "MarkupCharactersInsideQuotes", R"(<TVR a='"/>' b="it's > that"><A c='&lt;'/></TVR>)", true },
        ParseCase { "ContentAfterTheRootIsNotRead", "<TVR/>\r\n&undefined; <!DOCTYPE x>", true },
        ParseCase { "ByteOrderMark", "\xef\xbb\xbf<TVR/>", true },
        ParseCase { "NonAsciiText", "<TVR n=\"\xc3\x9cnic\xc3\xb8" "de\">\xe2\x82\xac</TVR>", true },
        ParseCase { "NestedToTheLimit", nested (SafeXmlParser::maximumNestingDepth), true },
        ParseCase { "ReferencesInOneValueToTheLimit", withAttributes (2, SafeXmlParser::maximumReferencesPerValue), true },
        ParseCase { "ManyReferencesInText", "<TVR>" + repeated ("&lt;", 10000) + "</TVR>", true },
        ParseCase { "AttributesToTheLimit", withAttributes (SafeXmlParser::maximumAttributesPerElement), true },
        ParseCase { "DistinctNamesToTheLimit", withDistinctNames (SafeXmlParser::maximumDistinctNames, 3), true },

        ParseCase { "Empty", "", false },
        ParseCase { "ReferencesInOneValueBeyondTheLimit", withAttributes (1, SafeXmlParser::maximumReferencesPerValue + 1), false },
        ParseCase { "AttributesBeyondTheLimit", withAttributes (SafeXmlParser::maximumAttributesPerElement + 1), false },
        ParseCase { "RepeatedAttributesBeyondTheLimit", "<TVR" + repeated (" a=\"1\"", SafeXmlParser::maximumAttributesPerElement + 1) + "/>", false },
        ParseCase { "DistinctNamesBeyondTheLimit", withDistinctNames (SafeXmlParser::maximumDistinctNames + 1), false },
        ParseCase { "NestedBeyondTheLimit", nested (SafeXmlParser::maximumNestingDepth + 1), false },
        ParseCase { "SelfClosedBeyondTheLimit", nested (SafeXmlParser::maximumNestingDepth, "<b/>"), false },
        ParseCase { "DocumentTypeDeclaration", "<!DOCTYPE TVR><TVR/>", false },
        ParseCase { "DocumentTypeDeclarationInLowerCase", "<!doctype TVR><TVR/>", false },
        ParseCase { "DocumentTypeDeclarationAfterHeaderAndComment", "<?xml version=\"1.0\"?><!-- x --><!DOCTYPE TVR []><TVR/>", false },
        ParseCase { "DeclarationInsideTheRoot", R"(<TVR><!ENTITY a "b"></TVR>)", false },
        ParseCase { "TextAfterAProcessingInstructionInsideTheRoot", "<TVR><?tool?><!-- c --> text</TVR>", false },
        ParseCase { "UndefinedEntity", "<TVR>&undefined;</TVR>", false },
        ParseCase { "UndefinedEntityInAttribute", R"(<TVR a="&undefined;"/>)", false },
        ParseCase { "ReferenceWithoutSemicolon", "<TVR>&amp</TVR>", false },
        ParseCase { "BareAmpersand", "<TVR>a & b</TVR>", false },
        ParseCase { "AmpersandInsideTag", R"(<TVR & a="1"/>)", false },
        ParseCase { "EmptyCharacterReference", "<TVR>&#;</TVR>", false },
        ParseCase { "CharacterReferenceTooLong", "<TVR>&#1234567890123;</TVR>", false },
        ParseCase { "HexadecimalReferenceTooLong", "<TVR>&#x123456789;</TVR>", false },
        ParseCase { "LessThanInAttribute", R"(<TVR a="<"/>)", false },
        ParseCase { "CommentInsideTag", R"(<TVR <!-- " --> a="1"/>)", false },
        ParseCase { "SpaceAfterLessThan", "< TVR/>", false },
        ParseCase { "UnterminatedComment", "<TVR><!-- </TVR>", false },
        ParseCase { "UnterminatedTag", R"(<TVR a="1")", false },
        ParseCase { "CloseTagFirst", "</TVR><TVR/>", false },
        ParseCase { "ZeroByte", std::string ("<TVR/>\0", 7), false },
        ParseCase { "InvalidUtf8", "<TVR a=\"\xff\xfe\"/>", false },
        ParseCase { "Utf16", std::string ("\xff\xfe<\0T\0V\0R\0/\0>\0", 14), false }),
    [] (const auto& info) { return std::string (info.param.name); });

//==============================================================================
TEST (SafeXmlParserLimitTest, ReadsAFileOfTheLargestSizeButNotOneByteMore)
{
    TemporaryFolder folder;
    const std::string open = "<TVR>", close = "</TVR>";
    // Pads with spaces to exactly maximumFileSize bytes: the 5 bytes of "<TVR>" and the 6 of
    // "</TVR>" plus maximumFileSize - 11 spaces.
    auto atLimit = open + std::string ((size_t) SafeXmlParser::maximumFileSize - open.size() - close.size(), ' ') + close;

    EXPECT_NE (SafeXmlParser::parseFile (folder.write ("at-limit.xml", atLimit)), nullptr);

    // One more space inside the root makes the file a byte longer but still well-formed, so only
    // the size can cause the refusal.
    atLimit.insert (open.size(), " ");
    EXPECT_EQ (SafeXmlParser::parseFile (folder.write ("over-limit.xml", atLimit)), nullptr);
}

TEST (SafeXmlParserLimitTest, RefusesInputsThatWouldHangOrCrashThePlainParser)
{
    // Each of these runs for hours (every '&' searches the rest of the text) or overflows the
    // stack (the parser recurses once per level) when given to juce::XmlDocument as it is.
    TemporaryFolder folder;
    // The tags add 11 bytes to maximumFileSize - 20 ampersands, leaving the file 9 bytes under the
    // limit, so the size alone does not refuse it.
    const auto manyAmpersands = "<TVR>" + std::string ((size_t) SafeXmlParser::maximumFileSize - 20, '&') + "</TVR>";
    const auto deeplyNested = nested ((int) SafeXmlParser::maximumFileSize / 8);

    EXPECT_EQ (SafeXmlParser::parseFile (folder.write ("ampersands.xml", manyAmpersands)), nullptr);
    EXPECT_EQ (SafeXmlParser::parseFile (folder.write ("nested.xml", deeplyNested)), nullptr);
}

TEST (SafeXmlParserLimitTest, ParsesNothingFromWhatIsNotARegularFileAndNeverWaits)
{
    TemporaryFolder folder;

    // A path that does not exist and a folder both give null.
    EXPECT_EQ (SafeXmlParser::parseFile (folder.getFolder().getChildFile ("missing.xml")), nullptr);
    EXPECT_EQ (SafeXmlParser::parseFile (folder.getFolder()), nullptr);

    const NeverEndingDevice device;

    // A default juce::File means no parent folder worked; the test then fails with each folder's
    // reason instead of passing without trying the device.
    if (device.file == juce::File())
        ADD_FAILURE() << "no folder holds a device node that opens, so the device could not be tried"
                         " (making one needs the superuser):"
                      << device.problems;
    else
        EXPECT_EQ (SafeXmlParser::parseFile (device.file), nullptr);

    FifoWithoutWriter fifo (folder.getFolder().getChildFile ("pipe.tvr"));
    ASSERT_TRUE (fifo.wasCreated());
    // The parse runs inside returnsOnItsOwn, and the message is reported only if that returns
    // false.
    EXPECT_TRUE (fifo.returnsOnItsOwn ([&] { EXPECT_EQ (SafeXmlParser::parseFile (folder.getFolder().getChildFile ("pipe.tvr")), nullptr); }))
        << "the read waited for a writer";
}
