// The exceptions that carry control flow out of nested statement runs.
//
// #break, #continue and #return leave several levels of blocks at once (a
// #break inside an #if inside a #while), and the run-time limit must leave
// every script level up to the template loop; exceptions do that without
// every statement checking a status. They are not failures: script errors
// are reported where they arise and execution goes on.
#pragma once

#include <exception>

#include "script/value.h"

namespace tavelin {

// Thrown by #break; caught by the innermost #while of the same run.
class CBreakException : public std::exception {
public:
    const char* what() const noexcept override { return "#break"; }
};

// Thrown by #continue; caught by the innermost #while of the same run.
class CContinueException : public std::exception {
public:
    const char* what() const noexcept override { return "#continue"; }
};

// Thrown by #return; caught by the call that runs the body.
class CReturnException : public std::exception {
public:
    explicit CReturnException(CValue value) : value_(std::move(value)) {}
    const CValue& value() const { return value_; }
    const char* what() const noexcept override { return "#return"; }

private:
    CValue value_;
};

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
