// The named values of a message block as the renderers read them.
//
// A message keeps its values as attributes: integers, strings, and
// coordinates spread over three attributes name, name:1 and name:2 when the
// report line held three numbers. Render texts name the values; a value the
// message lacks reads as empty text or 0, never as a failure, because the
// game's type texts name optional values freely.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "block/attribute_store.h"
#include "report/coordinates.h"

namespace tavelin {

class CMessage;
class CValue;

// The attribute, or a view that tests false.
AttributeView messageValue(const CMessage& message, std::string_view name);

// The value's text form; empty when absent.
std::string messageValueText(const CMessage& message, std::string_view name);

// The value as an integer: a number's integer part, a text read like C atoi,
// 0 when absent.
int32_t messageValueInteger(const CMessage& message, std::string_view name);

// The value and its companions name:1 and name:2 when both the value and
// name:1 are integers (coordinates spread over three attributes).
bool messageValueIsTriple(const CMessage& message, std::string_view name);

// Coordinates from the value: the three attributes of a triple, else its
// text "x,y" or "x,y,z" read like C atoi per part (missing parts are 0).
Coordinates messageValueCoordinates(const CMessage& message, std::string_view name);

}  // namespace tavelin
