// The few places where Tavelin talks to the operating system directly.
//
// Everything here is POSIX: a terminal stands in for the console (isatty,
// TIOCGWINSZ), its character set comes from the locale variables, and the
// quit key (SIGQUIT, the terminal's counterpart of Control-Break) enters the
// script debugger instead of ending the program. Keeping these calls in one
// file lets the console writer be tested with injected answers.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace tavelin {

struct WindowSize {
    int columns = 80;
    int rows = 25;
};

// The stream is a character device (a terminal).
bool isConsole(std::FILE* stream);
// The stream writes to a regular file that holds nothing yet: the only
// place where a byte order mark belongs (not a pipe, not a file appended to).
bool startsEmptyFile(std::FILE* stream);
// The terminal window behind the stream; none when it can't be asked.
std::optional<WindowSize> windowSize(std::FILE* stream = stdout);
// The terminal's character set is UTF-8, judged by the first of LC_ALL,
// LC_CTYPE and LANG that is set and not empty.
bool terminalIsUtf8();
// Where discarded output goes.
const char* nullDevicePath();
// SIGQUIT sets breakRequest() and nothing else; the program goes on.
void installBreakHandler();
// The full path of the running program file (empty if unknown).
std::string programPath();

}  // namespace tavelin
