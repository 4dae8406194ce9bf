// The exit routine: the one way a run ends.
//
// Every fatal condition (a malformed option, an unreadable error file, no
// usable report, -v, the usage text) ends the run with an exit code. Ending
// the process from deep inside the option parser would make the parser
// impossible to test and would skip the closing of the output channels, so
// the terminating paths throw an ExitRequest instead; runMain catches it at
// its one boundary, runs the -wait prompt and closes the channels, and main
// returns the code. ExitRequest deliberately does not derive from
// std::exception: no catch-all for library errors may swallow it.
#pragma once

#include <string>

namespace tavelin {

struct ExitRequest {
    int code = 0;
    bool honourWait = true;  // false for -v, which ends at once
};

// Ends the run with the given code (-wait is honoured at the boundary).
[[noreturn]] void exitRun(int code);
// Ends the run without the -wait prompt (-v).
[[noreturn]] void exitRunAtOnce(int code);
// Reports a fatal diagnostic and ends the run with exit code 1.
[[noreturn]] void failRun(std::string text);

// The closing half of the exit routine, run once at the boundary: with -wait
// and a console, prompts on "console" and reads one console line; at the end
// of input the code becomes -1. Then every output channel is closed.
// Returns the code the process ends with.
int finishRun(const ExitRequest& request);
// The -wait half of finishRun alone (channels stay open); returns the code.
int waitAtExit(const ExitRequest& request);

}  // namespace tavelin
