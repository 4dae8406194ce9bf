// How rule readers turn configuration fields into script values.
//
// A configuration field holds digits as written, so "4" and "4.0" both read
// as the integer 4 and "5.4" as a floating-point value: whichever form the
// author chose, scripts that compare a rule value with an integer see an
// integer whenever the number is whole. The rule tables share these helpers
// so that every chapter converts its numbers the same way.
#pragma once

#include <cstddef>
#include <string_view>

#include "value/value.h"

namespace tavelin {

class CConfigFile;

// Field i of the current entry as a number: an integer when its integer
// and floating-point readings differ by at most 0.00001, else a float.
CValue numberField(const CConfigFile& config, size_t i);

// The leading number of a text, by the same rule: "5" the integer 5,
// "1.5 kg" the float 1.5 (the point is the separator in every locale).
CValue numberText(std::string_view text);

// Field i exists (a string field, even an empty one, or a non-empty other
// field). The reader has no field count, so rule readers walk with this.
bool hasField(const CConfigFile& config, size_t i);

// Field i is a number field: it exists, is no string and starts with a
// digit, "+" or "-".
bool isNumberField(const CConfigFile& config, size_t i);

}  // namespace tavelin
