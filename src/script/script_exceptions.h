// The exception that carries control flow out of every script level.
//
// The run-time limit must leave every script level up to the template loop,
// through calls, built-ins and expressions; an exception does that without
// every one of them checking a status. It strikes once per run, so its cost
// does not matter. (#break, #continue and #return happen all the time and
// travel as the unwind state of the run instead, run_context.h.) It is no
// failure: script errors are reported where they arise and execution goes
// on.
#pragma once

#include <exception>

namespace tavelin {

// Thrown when the script run-time limit has passed; caught by the template
// loop, which stops writing templates.
class CTimeoutException : public std::exception {
public:
    explicit CTimeoutException(long seconds) : seconds_(seconds) {}
    long seconds() const { return seconds_; }
    const char* what() const noexcept override { return "script run-time limit"; }

private:
    long seconds_;
};

}  // namespace tavelin
