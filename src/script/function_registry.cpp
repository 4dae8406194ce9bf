// The built-in table as a map by exact name, and the installed callers of
// script functions.
#include "script/function_registry.h"

#include <unordered_map>

namespace tavelin {
namespace {

// Holds the process-wide slots for built-ins and callers as function-local statics, built on first
// use, so registering works even during static initialisation. The setters fill them and the
// lookups read them back; the script-function caller must be set before the site caller, since
// setting it clears the latter.
std::unordered_map<std::string_view, BuiltinFunction>& builtins() {
    static std::unordered_map<std::string_view, BuiltinFunction> map;
    return map;
}

ScriptFunctionCaller& caller() {
    static ScriptFunctionCaller function;
    return function;
}

SiteFunctionCaller& siteCaller() {
    static SiteFunctionCaller function = nullptr;
    return function;
}

}  // namespace

void registerBuiltins(const BuiltinFunction* rows, size_t count) {
    // Replacing a row keeps the key view of the first one, so that row's name text must stay alive
    // too.
    for (size_t i = 0; i < count; ++i) builtins()[rows[i].name] = rows[i];
}

const BuiltinFunction* findBuiltin(std::string_view name) {
    auto it = builtins().find(name);
    // The pointer survives later registrations, as the map does not move its elements, but not
    // clearBuiltins().
    return it == builtins().end() ? nullptr : &it->second;
}

void clearBuiltins() {
    builtins().clear();
}

void setScriptFunctionCaller(ScriptFunctionCaller function) {
    caller() = std::move(function);
    siteCaller() = nullptr;
}

const ScriptFunctionCaller& scriptFunctionCaller() {
    return caller();
}

void setSiteFunctionCaller(SiteFunctionCaller function) { siteCaller() = function; }

SiteFunctionCaller siteFunctionCaller() { return siteCaller(); }

}  // namespace tavelin
