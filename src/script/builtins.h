// The built-in functions of the script language.
//
// The table is a fixed list of rows {name, argument count, blocked under
// --restricted, handler}; start-up enters it into the function registry,
// where the evaluator finds a built-in by exact name once no script function
// takes the call. The file functions are registered by their own module,
// beside these rows.
//
// Handlers get the arguments already evaluated (never error values) and
// answer a failure with an error value; the evaluator raises its message.
// Built-ins write no diagnostics (the one exception is the seed line of the
// random-number service on "trace").
#pragma once

#include <span>

#include "script/function_registry.h"

namespace tavelin {

// The rows of this module, in table order.
std::span<const BuiltinFunction> coreBuiltins();

// Enters coreBuiltins() into the function registry (start-up; tests that
// cleared the registry call it again).
void registerCoreBuiltins();

}  // namespace tavelin
