// printf-style formatting into a std::string.
//
// Diagnostics and most output lines are German printf formats. The result is
// never cut: a template line or a message may be longer than any fixed buffer.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>
#include <string_view>

namespace tavelin {

std::string formatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string formatTextV(const char* format, va_list args);

// How much of an offending text a diagnostic quotes.
inline constexpr size_t kExcerptLength = 300;

// The text a diagnostic quotes: at most kExcerptLength bytes of it, with
// "..." after them when it is longer, so that a damaged line of megabytes
// makes a message of one line.
std::string excerpt(std::string_view text);

}  // namespace tavelin
