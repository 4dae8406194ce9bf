// The few places where Tavelin talks to the operating system directly.
//
// Everything here is POSIX: a terminal stands in for the console (isatty,
// TIOCGWINSZ), its character set comes from the locale variables, and the
// quit key (SIGQUIT, the terminal's counterpart of Control-Break) sets the
// break request instead of ending the program. Keeping these calls in one
// file lets the console writer be tested with injected answers. The file
// identity behind the output guard (stat) is here too.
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
// The stream writes to a regular file that the other stream does not write
// to: nobody can see in what order the two were written.
bool isRegularFileApartFrom(std::FILE* stream, std::FILE* other);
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
// Whether two names lead to the same file: by device and inode when both
// exist (so "./r.cr", "r.cr", a hard link and a symbolic link all match),
// by the normalised absolute path when neither does, and never when only
// one of them exists.
bool sameFile(const std::string& a, const std::string& b);
// The name leads to an existing regular file (not a directory, terminal,
// pipe or device, which reading could block on).
bool isRegularFile(const std::string& name);

}  // namespace tavelin
