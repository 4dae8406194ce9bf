// The clock of time(); see script_clock.h.
#include "script/script_clock.h"

#include <chrono>

namespace tavelin {
namespace {

// Taken while the program starts, so "since start" means since start-up
// and not since the first call of time().
const std::chrono::steady_clock::time_point kStart = std::chrono::steady_clock::now();

int64_t sinceStart() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 kStart)
        .count();
}

MillisSource& elapsedSource() {
    static MillisSource source;
    return source;
}

MillisSource& inputWaitSource() {
    static MillisSource source;
    return source;
}

}  // namespace

int64_t scriptMillis() {
    int64_t elapsed = elapsedSource() ? elapsedSource()() : sinceStart();
    int64_t waited = inputWaitSource() ? inputWaitSource()() : 0;
    return elapsed - waited;
}

void setElapsedSource(MillisSource source) {
    elapsedSource() = std::move(source);
}
void setInputWaitSource(MillisSource source) {
    inputWaitSource() = std::move(source);
}

}  // namespace tavelin
