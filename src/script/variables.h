// The variable stores of the script language: the local map of the running
// procedure, function or meta-command, the process-wide global map and the
// process-wide constant map.
//
// Variable names keep their '$' (the maps hold "$name"); constant names have
// none; the special locals of calls ("#ARG1", "#REF0", ...) have neither and
// are only reached through ARG. The maps are ordered by plain byte
// comparison, and std::map keeps every variable at one address for its whole
// life, which the evaluator relies on when a path designates a variable or
// one of its elements while further expressions are evaluated.
//
// Storing is the script's assignment (CValue::assign): a variable that holds
// a reference writes through to its target, and a type-locked array refuses
// another type.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "script/value.h"

namespace tavelin {

using VariableMap = std::map<std::string, CValue, std::less<>>;

VariableMap& globalVariables();
VariableMap& constantValues();

// Reading: the local map (if any), then the global map; nullptr if missing.
CValue* findVariable(VariableMap* locals, std::string_view name);

// Local store: into the local map if the name is there, else into the global
// map if it is there, else a new variable in the local map unless `mayCreate`
// is false or there is no local map. Returns the variable, or nullptr when
// nothing was stored.
CValue* storeLocal(VariableMap* locals, std::string_view name, const CValue& value,
                   bool mayCreate = true);
// Global store: into the global map, creating the variable unless forbidden.
CValue* storeGlobal(std::string_view name, const CValue& value, bool mayCreate = true);
// Constants are created or overwritten (raw replacement, no type lock).
void storeConstant(std::string_view name, const CValue& value);

// The lookup of a bare name: the global map, then the constant map.
const CValue* findGlobalOrConstant(std::string_view name);

// Test support: empties the global and the constant map.
void resetVariableStores();

}  // namespace tavelin
