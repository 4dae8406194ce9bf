// Numbers written in a base and decimal numbers read from text, with the
// edge values their users rely on: the command line (-w, -cl, -mi, -mr),
// the loader's option texts, message places, the economy texts and the
// counts of the name rules.
#include "text/number_text.h"

#include <gtest/gtest.h>

#include <climits>

namespace tavelin {
namespace {

TEST(NumberText, WritesEveryBaseWithTheCapitalL) {
    struct Case {
        int32_t number;
        int base;
        const char* text;
    };
    const Case cases[] = {
        {0, 36, "0"},
        {21, 36, "L"},
        {35, 36, "z"},
        {36, 36, "10"},
        {-21, 36, "-L"},
        {1295, 36, "zz"},
        {INT32_MAX, 36, "zik0zj"},
        {INT32_MIN, 36, "-zik0zk"},
        {INT32_MIN, 2, "-10000000000000000000000000000000"},
        {255, 16, "ff"},
        {21, 22, "L"},
        {-7, 10, "-7"},
        // A base outside 2-36 writes decimal.
        {1234, 1, "1234"},
        {1234, 37, "1234"},
        {-1234, 0, "-1234"},
    };
    for (const Case& c : cases) EXPECT_EQ(numberText(c.number, c.base), c.text) << c.number;
}

TEST(NumberText, ReadsDecimalNumbers) {
    using L = LeadingSpace;
    struct Case {
        const char* text;
        size_t at;
        L space;
        bool sign;
        bool found;
        int32_t value;
        size_t end;
    };
    const Case cases[] = {
        {"42", 0, L::None, true, true, 42, 2},
        {"12abc", 0, L::None, true, true, 12, 2},
        {"007", 0, L::None, false, true, 7, 3},
        {"+5", 0, L::None, true, true, 5, 2},
        {"-5", 0, L::None, true, true, -5, 2},
        // Without a sign allowed, a sign is no number (economy texts).
        {"+5", 0, L::None, false, false, 0, 0},
        {" 5", 0, L::None, true, false, 0, 0},
        {"", 0, L::None, true, false, 0, 0},
        {"-", 0, L::None, true, false, 0, 0},
        {"- 5", 0, L::Spaces, true, false, 0, 0},
        {"abc", 1, L::Spaces, true, false, 0, 1},
        // Blanks are blanks and tabs only (the loader's option texts).
        {" \t-3x", 0, L::Blanks, true, true, -3, 4},
        {"\n5", 0, L::Blanks, true, false, 0, 0},
        {"\v5", 0, L::Blanks, true, false, 0, 0},
        // Spaces are all the white space of the C library (options).
        {" \t\n\v\f\r7", 0, L::Spaces, true, true, 7, 7},
        {"\xA0"
         "7",
         0, L::Spaces, true, false, 0, 0},
        // Reading from inside a text (message places, template lines).
        {"3, -12 ", 2, L::Blanks, true, true, -12, 6},
        // The 32-bit bounds, and the nearest bound beyond them.
        {"2147483647", 0, L::Spaces, true, true, INT32_MAX, 10},
        {"2147483648", 0, L::Spaces, true, true, INT32_MAX, 10},
        {"-2147483648", 0, L::Spaces, true, true, INT32_MIN, 11},
        {"-2147483649", 0, L::Spaces, true, true, INT32_MIN, 11},
        {"99999999999999999999", 0, L::None, false, true, INT32_MAX, 20},
        {"-99999999999999999999", 0, L::Blanks, true, true, INT32_MIN, 21},
        {"4294967296", 0, L::None, true, true, INT32_MAX, 10},
        {"-4294967296", 0, L::None, true, true, INT32_MIN, 11},
    };
    for (const Case& c : cases) {
        const DecimalRead read = readDecimal(c.text, c.at, c.space, c.sign);
        EXPECT_EQ(read.found, c.found) << '"' << c.text << '"';
        EXPECT_EQ(read.value, c.value) << '"' << c.text << '"';
        EXPECT_EQ(read.end, c.end) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace tavelin
