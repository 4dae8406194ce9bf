// Integers read in the number bases 2 to 36.
//
// Scripts read numbers as the C library's strtol does (antoi, indices of
// entity lists, numbers in economy texts); they are written by numberText
// of text/number_text.h, the one writer of the program. The reader stays
// here, apart from readDecimal there, because it reads any base and the
// "0x" of base 16, which no report or option text has.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tavelin {

// `text` read as the C library's strtol reads it in `base` (2-36): leading
// white space, an optional sign, for base 16 an optional "0x", then as many
// digits of the base as follow (letters in either case). 0 when no digit
// follows; a value beyond the 32-bit range gives the nearest bound.
int32_t integerFromBase(std::string_view text, int base);

}  // namespace tavelin
