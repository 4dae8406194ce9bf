// Rendering a message in rule format: the type text is a render rule whose
// first element is rendered.
//
// A rule is built of quoted strings, literal text, values of the message
// (${name}, $name) and render-function calls ($name(arguments)); function
// calls nest, and their arguments are rendered before the function is
// called. A rule that does not start with a double quote therefore renders
// only up to its first "$", ")" or ",".
#pragma once

#include <string>
#include <string_view>

namespace tavelin {

class CMessage;

std::string renderRule(const CMessage& message, std::string_view rule);

}  // namespace tavelin
