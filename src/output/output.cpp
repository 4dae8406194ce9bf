// The facade over the channel registry: most code names its channel and
// never holds a channel pointer.
#include "output/output.h"

#include <cstdarg>

#include "output/console_writer.h"
#include "output/format.h"
#include "output/output_channel.h"
#include "output/settings.h"

namespace tavelin {

void writeChannel(std::string_view channel, std::string_view text) {
    writeToChannel(findChannel(channel), text);
}

void printChannel(std::string_view channel, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatTextV(format, args);
    va_end(args);
    writeToChannel(findChannel(channel), text);
}

void trace(std::string_view text) {
    writeChannel("trace", text);
}

void consoleMessage(std::string_view text) {
    if (!on(Switch::NoConsole)) writeChannel("console", text);
}

namespace {
// The stream behind "console" when it is a console, else null.
std::FILE* progressStream() {
    OutputChannel* channel = registeredChannel("console");
    if (!channel || !channel->isStandardStream() || !channel->stream()) return nullptr;
    return streamIsConsole(channel->stream()) ? channel->stream() : nullptr;
}
}  // namespace

bool progressShown() {
    return progressStream() != nullptr;
}

void progressLine(std::string_view text) {
    std::FILE* stream = progressStream();
    if (!stream) return;
    writeChannel("console", text);
    markProgressLineOpen(stream);
}

void finishProgressLine(std::string_view text) {
    if (!progressStream()) return;
    // Without this the console writer would close the open line with a line
    // feed first and leave the line before behind.
    forgetProgressLine();
    writeChannel("console", text);
}

}  // namespace tavelin
