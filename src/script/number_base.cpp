// Integers in the number bases 2 to 36; see number_base.h.
#include "script/number_base.h"

#include <limits>

#include "text/latin1.h"

namespace tavelin {
namespace {

// The value of a digit character in any base, or 99 for none.
int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return 99;
}

}  // namespace

int32_t integerFromBase(std::string_view text, int base) {
    size_t i = 0;
    while (i < text.size() && latin1::isSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // The prefix is skipped only if a base-16 digit follows it: "0x1F" gives 31, but "0xg" stops
    // at the x and gives 0.
    if (base == 16 && i + 2 < text.size() && text[i] == '0' &&
        (text[i + 1] == 'x' || text[i + 1] == 'X') && digitValue(text[i + 2]) < 16)
        i += 2;
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        int digit = digitValue(text[i]);
        // The 99 of a non-digit ends the number in any base up to 36.
        if (digit >= base) break;
        // Growth stops once the magnitude passes 2147483648, so the 64-bit value cannot overflow
        // however many digits follow.
        if (magnitude <= kLimit) magnitude = magnitude * base + digit;
    }
    // The negative range reaches one further: "-2147483648" is exact, while "2147483648" is
    // clamped to 2147483647.
    if (negative)
        return magnitude >= kLimit ? std::numeric_limits<int32_t>::min()
                                   : static_cast<int32_t>(-magnitude);
    return magnitude > kLimit - 1 ? std::numeric_limits<int32_t>::max()
                                  : static_cast<int32_t>(magnitude);
}

}  // namespace tavelin
