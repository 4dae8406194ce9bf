// The console writer: the last step of every write to a standard stream.
//
// Whether a stream is a console is found out once per stream and
// remembered. Text for a console arrives in ISO-8859-1 and is converted here
// to the terminal's character set (UTF-8 terminals get UTF-8; anything else
// gets the bytes as they are); text for a redirected stream arrives already
// converted by the channel and is written unchanged. With -more a console is
// paged: after a screenful "[Weiter mit der Eingabetaste]" waits for a line.
//
// The per-unit progress display writes lines that begin with a carriage
// return and end without a line feed; the first text with a line feed on
// any standard stream after such a line first closes it with a line feed.
//
// The platform answers (console or not, window size, terminal character set,
// the input line) can be replaced for tests through setConsoleHooks().
#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "output/platform.h"

namespace tavelin {

// Writes text to a standard stream (see above).
void consoleWrite(std::FILE* stream, std::string_view text);
// The stream is a console (remembered after the first question).
bool streamIsConsole(std::FILE* stream);

// The progress display marks its line open after each write.
void markProgressLineOpen();
bool progressLineOpen();

// Reads one line (up to 1023 characters, with its line feed) from standard
// input, converted from the terminal's character set, and starts a new page
// for the pager. Empty at end of input.
std::string readConsoleLine();

// Replacements for the platform; an empty member keeps the platform's answer.
struct ConsoleHooks {
    std::function<bool(std::FILE*)> isConsole;
    std::function<std::optional<WindowSize>(std::FILE*)> windowSize;
    std::function<bool()> terminalIsUtf8;
    // One raw input line with its line feed; none at end of input.
    std::function<std::optional<std::string>()> readLine;
};
void setConsoleHooks(ConsoleHooks hooks);
// Forgets the remembered console answers, page state and progress line.
void resetConsoleState();

}  // namespace tavelin
