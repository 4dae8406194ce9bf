// Numbers as text; see number_text.h.
#include "text/number_text.h"

#include <algorithm>

#include "text/latin1.h"

namespace tavelin {

std::string numberText(int32_t number, int base) {
    if (base < 2 || base > 36) base = 10;
    static const char kDigits[] = "0123456789abcdefghijkLmnopqrstuvwxyz";
    // Widened to 64 bits because negating INT32_MIN would overflow an int32_t.
    int64_t value = number;
    bool negative = value < 0;
    if (negative) value = -value;
    // The longest result is INT32_MIN in base 2: 32 digits and the sign.
    char buffer[40];
    size_t at = sizeof buffer;
    // Digits come out lowest first, so the buffer fills from its end; testing after the first
    // digit makes zero yield "0".
    do {
        buffer[--at] = kDigits[value % base];
        value /= base;
    } while (value > 0);
    if (negative) buffer[--at] = '-';
    return std::string(buffer + at, sizeof buffer - at);
}

DecimalRead readDecimal(std::string_view text, size_t at, LeadingSpace space, bool sign) {
    size_t p = at;
    if (space == LeadingSpace::Blanks) p = latin1::skipBlanks(text, p);
    if (space == LeadingSpace::Spaces)
        while (p < text.size() && latin1::isSpace(text[p])) ++p;
    bool negative = false;
    if (sign && p < text.size() && (text[p] == '+' || text[p] == '-')) negative = text[p++] == '-';
    // Failure reports `at`, not `p`, so skipped spaces or a lone sign stay unconsumed.
    if (p >= text.size() || !latin1::isDigit(text[p])) return DecimalRead{0, at, false};
    // Held below 2^32 so that it cannot overflow; clamped once at the end.
    constexpr int64_t kCap = int64_t{1} << 32;
    int64_t value = 0;
    // Digits beyond the cap are still stepped over, so `end` lies behind the whole number:
    // "99999999999" stops growing at 9999999999 and is clamped to 2147483647.
    for (; p < text.size() && latin1::isDigit(text[p]); ++p)
        if (value < kCap) value = value * 10 + (text[p] - '0');
    if (negative) value = -value;
    return DecimalRead{static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)), p,
                       true};
}

}  // namespace tavelin
