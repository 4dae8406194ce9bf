// The console writer: the last step of every write to a standard stream.
//
// Whether a stream is a console is found out once per stream and
// remembered. Text for a console arrives in ISO-8859-1 (or, from the -cr
// copy, in the report's own encoding) and is converted here to the
// terminal's character set (UTF-8 terminals get UTF-8; anything else gets
// ISO-8859-1); text for a redirected stream arrives already converted by the
// channel and is written unchanged. With -more a console is paged: after a
// screenful "[Weiter mit der Eingabetaste]" waits for a line. Standard
// output and standard error show on the same terminal, so the consoles share
// one page: its line count and cursor column.
//
// The per-unit progress display writes lines that begin with a carriage
// return and end without a line feed; the first text with a line feed that
// goes to a console after such a line first closes it with a line feed on
// the console that shows it. Text for a redirected stream does not touch
// the terminal and leaves the line open.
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
#include "output/text_encoding.h"

namespace tavelin {

// Writes text to a standard stream (see above); `encoding` is the encoding
// the text is in, which only a console needs to know.
void consoleWrite(std::FILE* stream, std::string_view text,
                  TextEncoding encoding = TextEncoding::Latin1);
// The stream is a console (remembered after the first question).
bool streamIsConsole(std::FILE* stream);

// The progress display marks its line open on the console stream it wrote
// to, after each write.
void markProgressLineOpen(std::FILE* stream);
bool progressLineOpen();
// The open line is rewritten in place by the next text: no line feed closes it.
void forgetProgressLine();

// Text typed at the terminal (a command-line argument) in the program's
// character set: decoded from UTF-8 when the terminal's character set is
// UTF-8. File names keep their own bytes for opening; this is for showing.
std::string fromTerminal(std::string_view text);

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
