/*
 * Checks, case by case, what AttributeNumberReader's double and int readers return for the text of
 * one attribute: missing, empty, malformed, overflowing and out-of-range text included. Each case
 * is a name, a text and the expected value. makeElement turns a case into an XML element, and each
 * parameterised suite feeds its table to a single test. The defaults are fixed at -7.5 and -7, so
 * a missing or refused attribute shows up as a value that no readable text produces.
 */
#include "model/AttributeNumberReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

// Numbers in files are read as JUCE reads them, except that an exponent JUCE cannot add up
// without overflowing an int (caught by the sanitizer build) gives the infinity or zero it means,
// and that an integer outside the int range, which JUCE wraps round, counts as missing.
namespace
{
    // One row of a parameterised table, where Value is double for the number suite and int for the
    // integer suite.
    template <typename Value>
    struct ReadCase
    {
        // Used both as the generated test name and as the printed form of a failing case.
        const char* name;
        const char* text; // nullptr: the attribute is missing
        Value expected;

        // Lets googletest print a failing case by its name instead of dumping the struct's bytes.
        friend void PrintTo (const ReadCase& c, std::ostream* os) { *os << c.name; }
    };

    using NumberCase = ReadCase<double>;
    using IntegerCase = ReadCase<int>;

    /** An element whose attribute "value" holds the case's text, if it has one. */
    template <typename Value>
    juce::XmlElement makeElement (const ReadCase<Value>& c)
    {
        // The element's own name is never read; only its attribute "value" matters.
        juce::XmlElement element ("Test");

        // Leaving the attribute unset, rather than setting it to an empty string, is what keeps
        // the Missing case apart from the Empty case.
        if (c.text != nullptr)
            element.setAttribute ("value", c.text);

        return element;
    }

    class AttributeNumberReaderNumberTest : public ::testing::TestWithParam<NumberCase>
    {
    };

    class AttributeNumberReaderIntegerTest : public ::testing::TestWithParam<IntegerCase>
    {
    };
}

TEST_P (AttributeNumberReaderNumberTest, ReadsTheNumberTheTextMeans)
{
    const auto& param = GetParam();
    // The default -7.5 differs from the 0.0 expected for present but unreadable text, so a missing
    // attribute and unparsable text cannot be mistaken for each other.
    const auto value = AttributeNumberReader::readDoubleAttribute (makeElement (param), "value", -7.5);

    // NaN never compares equal to itself, so the NaN case needs isnan rather than EXPECT_EQ.
    if (std::isnan (param.expected))
        EXPECT_TRUE (std::isnan (value)) << value;
    else
        EXPECT_EQ (value, param.expected);
}

TEST_P (AttributeNumberReaderIntegerTest, ReadsTheIntegerTheTextMeansOrTheDefault)
{
    // The out-of-range rows expect the default -7, showing that such text counts as missing
    // instead of wrapping round.
    EXPECT_EQ (AttributeNumberReader::readIntAttribute (makeElement (GetParam()), "value", -7), GetParam().expected);
}

// Missing text gives the default, while text with no number, including empty text, gives 0.0. A
// huge positive exponent gives HUGE_VAL with the number's sign, and a huge negative one gives 0.0.
// Leading zeros do not lengthen the exponent, so 3e0000000000002 is 3 × 10² = 300. With no digits
// before the exponent the text reads as 0.0 however long the exponent is. Text after the exponent
// is ignored.
INSTANTIATE_TEST_SUITE_P (
    Values, AttributeNumberReaderNumberTest,
    ::testing::Values (NumberCase { "Missing", nullptr, -7.5 },
                       NumberCase { "Plain", " -12.25", -12.25 },
                       NumberCase { "Exponent", "2.5e3", 2500.0 },
                       NumberCase { "NoNumber", "abc", 0.0 },
                       NumberCase { "Empty", "", 0.0 },
                       NumberCase { "NineDigitExponent", "1e999999999", HUGE_VAL },
                       NumberCase { "TenDigitExponent", "1e3963006517", HUGE_VAL },
                       NumberCase { "TenDigitExponentNegativeNumber", "-4.5E+3963006517", -HUGE_VAL },
                       NumberCase { "TenDigitNegativeExponent", "7e-3963006517", 0.0 },
                       NumberCase { "LeadingZerosDoNotCount", "3e0000000000002", 300.0 },
                       NumberCase { "LongExponentWithoutDigitsBefore", ".e3963006517", 0.0 },
                       NumberCase { "TextAfterTheExponent", "1e99999999999x", HUGE_VAL },
                       NumberCase { "NaN", "nan", std::numeric_limits<double>::quiet_NaN() }),
    [] (const auto& info) { return std::string (info.param.name); });

// Leading white space, a plus sign and trailing text are accepted, and leading zeros do not make a
// number too long. Both int limits are read exactly. One past either limit, a value that would
// wrap round to 12, and a long digit run followed by text all give the default -7.
INSTANTIATE_TEST_SUITE_P (
    Values, AttributeNumberReaderIntegerTest,
    ::testing::Values (IntegerCase { "Missing", nullptr, -7 },
                       IntegerCase { "Plain", "42", 42 },
                       IntegerCase { "WhiteSpaceAndSign", " \t+12", 12 },
                       IntegerCase { "TextAfterTheDigits", "12px", 12 },
                       IntegerCase { "NoDigits", "abc", 0 },
                       IntegerCase { "Empty", "", 0 },
                       IntegerCase { "LeadingZeros", "-000000000000000000005", -5 },
                       IntegerCase { "Largest", "2147483647", 2147483647 },
                       IntegerCase { "Smallest", "-2147483648", std::numeric_limits<int>::min() },
                       IntegerCase { "OnePastTheLargest", "2147483648", -7 },
                       IntegerCase { "OneBelowTheSmallest", "-2147483649", -7 },
                       IntegerCase { "WouldWrapToTwelve", "4294967308", -7 },
                       IntegerCase { "ManyDigitsThenText", "123456789012345678901234567890x", -7 }),
    [] (const auto& info) { return std::string (info.param.name); });
