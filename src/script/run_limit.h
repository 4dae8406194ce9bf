// The statement counter and the script run-time limit.
//
// Every statement counts (the diagnostic reporter records the count with
// each error, which is how a statement knows whether it reported already).
// With --limit-runtime the first limited statement starts the clock and
// every 101st statement compares: looking at the clock for every statement
// would cost more than most statements do.
#pragma once

#include <cstdint>
#include <functional>

#include "output/settings.h"

namespace tavelin {

namespace run_limit_detail {
// The counter itself: every statement of every loop counts, and a call of
// a function for each would cost a good part of a small statement.
inline uint64_t statements = 0;
// One statement under --limit-runtime.
void limitedStatement();
}  // namespace run_limit_detail

// The number of statements begun in this run of the program.
inline uint64_t statementCount() { return run_limit_detail::statements; }

// Counts one statement; throws CTimeoutException when the limit has passed.
inline void beginStatement() {
    static const RunSettings& run = settings();  // one object for the whole run
    if (run.runtimeLimit) [[unlikely]] {
        run_limit_detail::limitedStatement();
        return;
    }
    ++run_limit_detail::statements;
}

// For a built-in that works long inside one statement (a replacement over a
// large text): compares the clock now, without counting a statement, and
// throws CTimeoutException as a statement would. Call it at intervals.
void checkRunTime();

// Test support: the clock in milliseconds (empty: the steady clock), and a
// fresh counter and start time.
void setRunLimitClock(std::function<int64_t()> clock);
void resetRunLimit();

}  // namespace tavelin
