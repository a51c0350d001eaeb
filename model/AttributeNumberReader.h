#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/**
    Reads the numbers of restored attributes as juce::XmlElement and juce::String read them, for
    any text a file may hold, without the two places where JUCE's readers go wrong: an exponent
    too long for an int, and an integer outside the int range.

    Used by every persistent object that restores numbers. Any thread; no state.
*/
class AttributeNumberReader final
{
public:
    AttributeNumberReader() = delete;

    /** Reads a number attribute as juce::XmlElement::getDoubleAttribute does, for any text a
        file may hold: the default when the attribute is missing, else the number its text begins
        with (0 when there is none), which may be infinite or NaN. JUCE's reader adds up an
        exponent's digits in an int, which overflows (undefined behaviour) from ten significant
        digits on; such an exponent lies far outside a double's range and is read as 999999999,
        which gives the same infinity or zero.
    */
    static double readDoubleAttribute (const juce::XmlElement& element, const juce::Identifier& name, double defaultValue);

    /** Reads an integer as juce::String::getIntValue does (leading white space, an optional sign,
        the digits up to the first other character, 0 when there are none), except that a value
        outside the int range gives nothing: JUCE's reader wraps it round, so that 4294967308
        (2^32 + 12) would read as 12.
    */
    static std::optional<int> readInteger (const juce::String& text);

    /** Reads an integer attribute as readInteger does; the default when the attribute is missing
        or its value lies outside the int range.
    */
    static int readIntAttribute (const juce::XmlElement& element, const juce::Identifier& name, int defaultValue);
};
