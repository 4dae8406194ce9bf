// Numbers as the report and the scripts write them, and decimal numbers read
// from text.
//
// Unit, faction, building and ship numbers are written in the report's
// number base; scripts write numbers in any base with the same digits. The
// decimal readers of the program (options, report lines, message places,
// texts of the economy, name rules) differ only in what may come before the
// digits, so they share one reader. It sits this low because the loader, the
// template and the command line all read numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavelin {

// The text form of a number in a number base (2-36; any other base counts
// as 10): digits "0"-"9", then "a"-"z", with the digit 21 written as "L"
// (a lower-case l is too easily read as a one); a negative number gets a
// leading "-", zero is "0".
std::string numberText(int32_t number, int base);

// What may stand before the digits of a decimal number.
enum class LeadingSpace {
    None,    // nothing: the digits (or the sign) come first
    Blanks,  // blanks and tabs
    Spaces,  // blanks, tabs, line ends, vertical tabs and form feeds
};

struct DecimalRead {
    int32_t value = 0;   // 0 when no digit follows
    size_t end = 0;      // after the last digit; `at` when no digit follows
    bool found = false;  // a digit followed
};

// The decimal number at `at` of `text`: the spaces allowed, an optional sign
// ("+" or "-", when `sign`), then every digit that follows. A value beyond
// the 32-bit range gives the nearest bound.
DecimalRead readDecimal(std::string_view text, size_t at = 0,
                        LeadingSpace space = LeadingSpace::None, bool sign = true);

}  // namespace tavelin
