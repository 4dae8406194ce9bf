// Formatting with a stack buffer for the common short case and one exact
// allocation for long texts.
#include "output/format.h"

#include <cstdio>

namespace tavelin {

std::string formatTextV(const char* format, va_list args) {
    char buffer[512];
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    if (n < 0) return std::string();
    if (static_cast<size_t>(n) < sizeof buffer) return std::string(buffer, static_cast<size_t>(n));
    std::string result(static_cast<size_t>(n), '\0');
    std::vsnprintf(result.data(), result.size() + 1, format, args);
    return result;
}

std::string excerpt(std::string_view text) {
    if (text.size() <= kExcerptLength) return std::string(text);
    return std::string(text.substr(0, kExcerptLength)) + "...";
}

std::string formatText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string result = formatTextV(format, args);
    va_end(args);
    return result;
}

}  // namespace tavelin
