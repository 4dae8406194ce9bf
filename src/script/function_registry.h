// The functions an expression can call: script functions (#func, defined by
// the script files) and the built-in functions of the engine.
//
// The evaluator only knows the two lookups below. The call mechanism of the
// script engine installs the script-function caller, and the built-in
// library registers its table, both at start-up, so that the evaluator does
// not depend on either: it sits below them.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "script/value.h"

namespace tavelin {

class Evaluator;

// A built-in receives the evaluator that calls it (for its local variables,
// file and line) and the argument values, already evaluated and never error
// values. A failure is returned as an error value.
using BuiltinHandler = CValue (*)(Evaluator& evaluator, std::vector<CValue>& arguments);

struct BuiltinFunction {
    std::string_view name;  // exact, case-sensitive
    int argumentCount;
    bool blockedWhenRestricted;  // refused with error 14 under --restricted
    BuiltinHandler handler;
};

// Enters the rows of a table (their names must outlive the registry, string
// literals in practice); a later row of the same name replaces an earlier.
void registerBuiltins(const BuiltinFunction* rows, size_t count);
// The row of that exact name, or nullptr.
const BuiltinFunction* findBuiltin(std::string_view name);
// Test support: forgets all rows.
void clearBuiltins();

// Calls the script function `name` (exact name). Returns false when no such
// definition exists (result untouched) or when it refuses the call (result
// then holds the refusal message as an error value); true when the body ran,
// with the function's result in `result`.
using ScriptFunctionCaller = std::function<bool(
    const std::string& name, const std::vector<CValue>& arguments, CValue& result)>;
void setScriptFunctionCaller(ScriptFunctionCaller caller);
// The installed caller; an empty function when none is installed.
const ScriptFunctionCaller& scriptFunctionCaller();

}  // namespace tavelin
