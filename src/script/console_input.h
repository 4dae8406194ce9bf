// Keyboard input for scripts, with the waiting time.
//
// Time spent waiting for the user is not script time: the template timing
// leaves it out, so every read from the console adds its wait here.
#pragma once

#include <cstdint>
#include <string>

namespace tavelin {

// One console line without its line end; the wait counts as input time.
std::string readScriptInputLine();

// Milliseconds spent waiting for input (reset by the template writer).
int64_t& inputWaitMillis();

}  // namespace tavelin
