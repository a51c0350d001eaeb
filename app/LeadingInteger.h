#pragma once

#include <juce_core/juce_core.h>

/**
    The decimal integer that a typed text begins with, as the C library's atoi reads it: leading
    white space, then one optional sign ('-' or '+'), then the digits up to the first character
    that is not one. A text without leading digits reads as 0, and what follows the digits is
    ignored ("12abc" reads as 12).

    Unlike atoi, a number beyond the range of int saturates at the nearest end of that range
    instead of wrapping round (4294967302, 2^32 + 6, would otherwise read as 6, a valid splay
    angle): a value that large is refused by every setter it is given to.
*/
class LeadingInteger final
{
public:
    LeadingInteger() = delete;

    /** Returns the leading integer of the text. Pure; any thread. */
    static int read (const juce::String& text) noexcept;
};
