// Writing to the named output channels: the facade most code uses.
//
// The six standard channels are "stdout", "stderr", "tavelin" (the order
// template), "debug", "trace" (progress and timing) and "console" (prompts
// and the per-unit progress display). The channel machinery itself is in
// output_channel.h.
#pragma once

#include <string>
#include <string_view>

namespace tavelin {

// Raw text to a channel by name (through its line filter, if any).
void writeChannel(std::string_view channel, std::string_view text);
// Formatted text to a channel by name.
void printChannel(std::string_view channel, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// Progress and timing lines.
void trace(std::string_view text);
// Console messages, skipped when there is no console.
void consoleMessage(std::string_view text);

// The progress display (-pi): lines on "console" that begin with a carriage
// return and stay open. They are for a person watching, so they are written
// only when "console" is a console: never into a redirected stream.
bool progressShown();
// Writes an open progress line.
void progressLine(std::string_view text);
// Rewrites the open progress line in place with a text that ends with its
// own line feed.
void finishProgressLine(std::string_view text);

}  // namespace tavelin
