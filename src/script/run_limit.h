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

namespace tavelin {

// The number of statements begun in this run of the program.
uint64_t statementCount();

// Counts one statement; throws CTimeoutException when the limit has passed.
void beginStatement();

// Test support: the clock in milliseconds (empty: the steady clock), and a
// fresh counter and start time.
void setRunLimitClock(std::function<int64_t()> clock);
void resetRunLimit();

}  // namespace tavelin
