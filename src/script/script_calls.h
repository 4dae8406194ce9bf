// Calls of procedures and functions: from expressions, with #call, and
// from the program (hooks).
//
// A call runs the body in a new context with a fresh local map holding the
// parameters and the special locals #ARG0.., #REF0.. and $RETURN. Values go
// in and come out as copies; reference parameters of #call are written
// back into the caller's variables (or into the meta-command text) after
// the body has run. Calls nest up to a fixed depth, so that a script that
// recurses without end is stopped with an error instead of exhausting the
// stack.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "script/function_registry.h"
#include "script/run_context.h"
#include "value/value.h"

namespace tavelin {

// Deepest nesting of script calls of any kind.
inline constexpr int kMaxScriptCallDepth = 250;

// Calls the function. False when there is no such definition (result
// untouched) or when the call is refused (result holds the message as an
// error value); true after the body ran, with the function's result.
bool callFunction(const std::string& name, const std::vector<CValue>& arguments, CValue& result);

// The same for a call in a parsed expression, which remembers its callee
// in `site` (see function_registry.h).
bool callFunctionAt(CallSite& site, const std::string& name, const std::vector<CValue>& arguments,
                    CValue& result);

// A call from an expression of a function whose body only returns an
// integer sum ({ #return $x*$x }), with integer arguments: its value is
// worked out first and the call counts only once it is committed, so that a
// statement can check everything else around it before (and leave it to
// the general way, which then calls it once). Made only while no debugger
// hook is installed.
class IntegerCall {
public:
    // False, with nothing done that anyone could see, when `site` does not
    // name such a function or the call would be refused.
    bool prepare(CallSite& site, const std::string& name, const int32_t* arguments, size_t count);
    int32_t value() const { return value_; }
    // What running the body does besides giving the value: one statement
    // counted (where the run-time limit may strike) and the script position.
    void commit();

private:
    const Definition* definition_ = nullptr;
    int32_t value_ = 0;
};

// Runs the procedure (its kind is not checked) without arguments, its text
// lines going to `output`. False when there is no such definition.
bool callProcedure(const std::string& name, CValArray* output);

// The #call statement; the current word is "#call".
void callStatement(RunContext& context);

// The calls running now, innermost last ("#func f 1 abc").
std::vector<std::string> callStack();

// Installs callFunction as the evaluator's script-function caller (with
// callFunctionAt as its site caller) and as the line-filter call of the
// output channels.
void installScriptCalls();

}  // namespace tavelin
