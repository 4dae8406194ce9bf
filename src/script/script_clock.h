// The clock of the script function time().
//
// time() answers the milliseconds the run has been working: the time since
// start less the time spent waiting for console input, so that a script
// measuring its own speed is not thrown off by a prompt (#input, -more)
// that waited for the user. The clock is the monotonic one, never the date,
// and both sources can be replaced (tests; the console reader installs its
// wait counter).
#pragma once

#include <cstdint>
#include <functional>

namespace tavelin {

// Milliseconds since start less the input wait.
int64_t scriptMillis();

// Milliseconds since start (monotonic). An empty function restores the
// default.
using MillisSource = std::function<int64_t()>;
void setElapsedSource(MillisSource source);
// Milliseconds spent waiting for console input so far; 0 while none is
// installed.
void setInputWaitSource(MillisSource source);

}  // namespace tavelin
