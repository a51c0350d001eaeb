#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

/*  A plain reader of the diagnostics log's text for the tests: <regex> would do, but sets off
    GCC's -Wmaybe-uninitialized inside the library when optimised with the sanitizers.
*/
namespace LogText
{
    /** Takes the prefix off the text; false, with the text as it was, when it does not begin so. */
    inline bool take (std::string_view& text, std::string_view prefix)
    {
        if (text.substr (0, prefix.size()) != prefix)
            return false;

        text.remove_prefix (prefix.size());
        return true;
    }

    inline bool takeOneOf (std::string_view& text, std::initializer_list<std::string_view> prefixes)
    {
        for (const auto prefix : prefixes)
            if (take (text, prefix))
                return true;

        return false;
    }

    /** Takes a decimal number from lowest to highest off the text: exactly the given number of
        digits, or, without one, as many as there are and no leading zero.
    */
    inline bool takeNumber (std::string_view& text, int lowest, int highest, size_t digits = 0)
    {
        size_t length = 0;

        while (length < text.size() && length <= 4 && text[length] >= '0' && text[length] <= '9')
            ++length;

        if (length == 0 || length > 4 || (digits != 0 ? length != digits : text[0] == '0'))
            return false;

        const int value = std::stoi (std::string (text.substr (0, length)));
        text.remove_prefix (length);
        return value >= lowest && value <= highest;
    }

    /** Takes one start-up block off the text, its time line in the form "5 Dec 2019 3:07:09pm". */
    inline bool takeStartUpBlock (std::string_view& text, const std::string& version)
    {
        return take (text, "\r\n" + std::string (58, '*') + "\r\nStarting up version " + version + "\r\nLog started: ")
               && takeNumber (text, 1, 31) && take (text, " ")
               && takeOneOf (text, { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" })
               && take (text, " ") && takeNumber (text, 0, 9999, 4) && take (text, " ")
               && takeNumber (text, 1, 12) && take (text, ":") && takeNumber (text, 0, 59, 2) && take (text, ":")
               && takeNumber (text, 0, 59, 2) && takeOneOf (text, { "am", "pm" }) && take (text, "\r\n\r\n");
    }

    /** True when the text is the given number of start-up blocks and nothing else, each block
        followed by the given text.
    */
    inline bool isStartUpBlocks (std::string_view text, const std::string& version, int count = 1, std::string_view after = {})
    {
        for (int i = 0; i < count; ++i)
            if (! takeStartUpBlock (text, version) || ! take (text, after))
                return false;

        return text.empty();
    }
}
