#include "app/LeadingInteger.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
    constexpr int largest = std::numeric_limits<int>::max();
    constexpr int smallest = std::numeric_limits<int>::min();
}

// The fields and cells that use the reader can only show that a huge number is refused; here
// the value itself, at both ends of the range.
TEST (LeadingInteger, ReadsAsAtoiDoesButSaturatesAtTheEndsOfTheIntRange)
{
    struct Case
    {
        const char* text;
        int expected;
    };

    const Case cases[] = {
        { "2147483647", largest },
        { "2147483648", largest },
        { "-2147483648", smallest },                // the negative end is reachable
        { "-2147483649", smallest },
        { "-4294967290", smallest },                // wrapped round, this would be 6
        { "4294967302", largest },                  // 2^32 + 6: wrapped round, a valid splay angle
        { "4294967296", largest },                  // 2^32: wrapped round, 0
        { "-4294967296", smallest },
        { "+000000000000000000000000042", 42 },     // leading zeros do not count towards the limit
        { "9999999999999999999", largest },         // beyond even a 64-bit sum
        { "\t\n 7x", 7 },
        { "- 5", 0 },                               // the sign must stand right before the digits
        { "+-5", 0 },
        { "--5", 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (LeadingInteger::read (c.text), c.expected) << '"' << c.text << '"';
}
