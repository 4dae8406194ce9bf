// Interim channel facade (stdout/stderr only); the output module replaces it
// with the channel registry.
#include "output/output.h"

#include <cstdarg>
#include <cstdio>

#include "output/format.h"
#include "output/settings.h"

namespace tavelin {

void writeChannel(std::string_view channel, std::string_view text) {
    FILE* f = (channel == "stdout" || channel == "tavelin") ? stdout : stderr;
    std::fwrite(text.data(), 1, text.size(), f);
}

void printChannel(std::string_view channel, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatTextV(format, args);
    va_end(args);
    writeChannel(channel, text);
}

void trace(std::string_view text) { writeChannel("trace", text); }

void consoleMessage(std::string_view text) {
    if (!on(Switch::NoConsole)) writeChannel("console", text);
}

}  // namespace tavelin
