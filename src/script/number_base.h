// Integers written and read in the number bases 2 to 36.
//
// Unit, building and ship numbers of the game are written in base 36 with a
// quirk: the digit 21 is a capital "L", because a lower-case l is too easily
// read as a one. Scripts write and read numbers with the same rules
// (itoan, antoi, LocalUnit), so they live here once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tavelin {

// `value` in `base` (2-36): digits 0-9, then lower-case letters, digit 21
// as "L"; a leading "-" for negative values, "0" for zero.
std::string integerInBase(int32_t value, int base);

// `text` read as the C library's strtol reads it in `base` (2-36): leading
// white space, an optional sign, for base 16 an optional "0x", then as many
// digits of the base as follow (letters in either case). 0 when no digit
// follows; a value beyond the 32-bit range gives the nearest bound.
int32_t integerFromBase(std::string_view text, int base);

}  // namespace tavelin
