// Elapsed time for the timing lines ("lese '%s'... (0.42 sek.)").
//
// The timing lines measure wall-clock time spent on a step, so the clock is
// the monotonic steady clock: a change of the system time during a run must
// not produce negative or huge durations.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace tavelin {

class Stopwatch {
  public:
    Stopwatch() : start_(std::chrono::steady_clock::now()) {}
    void restart() { start_ = std::chrono::steady_clock::now(); }
    int64_t elapsedMillis() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now() - start_)
            .count();
    }

  private:
    std::chrono::steady_clock::time_point start_;
};

// Milliseconds as the seconds of a timing line: two decimals.
double timingSeconds(int64_t millis);
// The completion of a "...": " (%1.2f sek.)\n".
std::string secondsLine(int64_t millis);

}  // namespace tavelin
