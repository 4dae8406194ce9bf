// printf-style formatting into a std::string.
//
// Diagnostics and most output lines are German printf formats. The result is
// never cut: a template line or a message may be longer than any fixed buffer.
#pragma once

#include <cstdarg>
#include <string>

namespace tavelin {

std::string formatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string formatTextV(const char* format, va_list args);

}  // namespace tavelin
