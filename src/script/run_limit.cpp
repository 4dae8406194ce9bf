// Counting statements and watching the run-time limit.
#include "script/run_limit.h"

#include <chrono>
#include <optional>

#include "output/settings.h"
#include "script/script_exceptions.h"

namespace tavelin {
namespace {

struct State {
    std::optional<int64_t> start;  // time of the first limited statement
    std::function<int64_t()> clock;
};

State& state() {
    static State s;
    return s;
}

int64_t now() {
    State& s = state();
    if (s.clock) return s.clock();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

constexpr uint64_t kCheckEvery = 101;

void compareClock() {
    State& s = state();
    // Dereferenced unchecked: callers must have made sure that a limit is set.
    const long limit = *settings().runtimeLimit;
    if (!s.start) s.start = now();
    int64_t elapsed = now() - *s.start;
    // The limit is in seconds, the clock in milliseconds: with a limit of 10, 10000 passes and
    // 10001 throws, reporting 10.
    if (elapsed > limit * 1000) throw CTimeoutException(static_cast<long>(elapsed / 1000));
}

}  // namespace

void run_limit_detail::limitedStatement() {
    State& s = state();
    uint64_t& count = run_limit_detail::statements;
    if (!s.start) s.start = now();
    // Compares at counts 0, 101, 202. The count goes up only afterwards, so a throw leaves it in
    // place and the next statement compares, and throws, again.
    if (count % kCheckEvery == 0) compareClock();
    ++count;
}

void checkRunTime() {
    if (settings().runtimeLimit) compareClock();
}

void setRunLimitClock(std::function<int64_t()> clock) { state().clock = std::move(clock); }

void resetRunLimit() {
    run_limit_detail::statements = 0;
    state().start.reset();
}

}  // namespace tavelin
