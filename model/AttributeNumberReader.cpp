#include "model/AttributeNumberReader.h"

#include <limits>

namespace
{
    /** The text with an exponent of more than nine significant digits cut to 999999999. The scan
        follows JUCE's reader: white space, a sign, digits with at most one point, then the
        exponent.
    */
    juce::String withReadableExponent (const juce::String& text)
    {
        auto p = text.getCharPointer().findEndOfWhitespace();

        if (*p == '-' || *p == '+')
            ++p;

        bool digitsFound = false, pointFound = false;

        for (; p.isDigit() || (*p == '.' && ! pointFound); ++p)
        {
            digitsFound = digitsFound || p.isDigit();
            pointFound = pointFound || *p == '.';
        }

        if (! digitsFound || (*p != 'e' && *p != 'E'))
            return text;

        if (*++p == '-' || *p == '+')
            ++p;

        while (*p == '0')
            ++p;

        const auto firstSignificantDigit = p;
        int significantDigits = 0;

        for (; p.isDigit(); ++p)
            ++significantDigits;

        if (significantDigits <= 9)
            return text;

        return juce::String (text.getCharPointer(), firstSignificantDigit) + "999999999";
    }
}

double AttributeNumberReader::readDoubleAttribute (const juce::XmlElement& element, const juce::Identifier& name, double defaultValue)
{
    if (! element.hasAttribute (name.toString()))
        return defaultValue;

    return withReadableExponent (element.getStringAttribute (name)).getDoubleValue();
}

std::optional<int> AttributeNumberReader::readInteger (const juce::String& text)
{
    auto p = text.getCharPointer().findEndOfWhitespace();
    const auto negative = *p == '-';

    if (*p == '-' || *p == '+')
        ++p;

    // Stops as soon as the value leaves the range, however many digits follow.
    const auto limit = negative ? -(juce::int64) std::numeric_limits<int>::min() : (juce::int64) std::numeric_limits<int>::max();
    juce::int64 value = 0;

    for (; p.isDigit(); ++p)
    {
        value = value * 10 + (*p - '0');

        if (value > limit)
            return std::nullopt;
    }

    return (int) (negative ? -value : value);
}

int AttributeNumberReader::readIntAttribute (const juce::XmlElement& element, const juce::Identifier& name, int defaultValue)
{
    if (! element.hasAttribute (name.toString()))
        return defaultValue;

    return readInteger (element.getStringAttribute (name)).value_or (defaultValue);
}
