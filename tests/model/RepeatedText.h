#pragma once

#include <algorithm>
#include <string>

/** The text written the given number of times. */
inline std::string repeated (const std::string& text, int times)
{
    std::string result;
    result.reserve (text.size() * (size_t) std::max (0, times));

    for (int i = 0; i < times; ++i)
        result += text;

    return result;
}

/** Elements "a" nested to the given depth around the inner text. */
inline std::string nested (int depth, const std::string& inner = {})
{
    return repeated ("<a>", depth) + inner + repeated ("</a>", depth);
}
