// The functions an expression can call: script functions (#func, defined by
// the script files) and the built-in functions of the engine.
//
// The evaluator only knows the two lookups below. The call mechanism of the
// script engine installs the script-function caller, and the built-in
// library registers its table, both at start-up, so that the evaluator does
// not depend on either: it sits below them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "value/value.h"

namespace tavelin {

class Evaluator;
struct Definition;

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
// Installing a caller removes the site caller below.
void setScriptFunctionCaller(ScriptFunctionCaller caller);
// The installed caller; an empty function when none is installed.
const ScriptFunctionCaller& scriptFunctionCaller();

// What one call in a parsed expression called last: the definition it
// found, or none, while the definition registry is at the generation noted
// (any change of the registry moves it on). Not owned: the registry holds
// the definition for as long as the generation stays. A loop calling a
// function so looks nothing up by name.
struct CallSite {
    uint64_t generation = 0;  // no registry generation is 0
    const Definition* definition = nullptr;
};
// The script-function caller for calls from parsed expressions: the same
// answers as the ScriptFunctionCaller, with the site's memory. Installed
// together with it by the call mechanism; null when another caller was
// installed since (a test's), which is then asked instead.
using SiteFunctionCaller = bool (*)(CallSite& site, const std::string& name,
                                    const std::vector<CValue>& arguments, CValue& result);
void setSiteFunctionCaller(SiteFunctionCaller caller);
SiteFunctionCaller siteFunctionCaller();

}  // namespace tavelin
