// The table of named rules that name expressions refer to with "$name".
//
// Process-wide for the whole run: every loaded rule file adds to it, and a
// rule of a name that exists replaces the old one. Names are exact bytes:
// rule names are the script author's identifiers, not game names.
#pragma once

#include <string>
#include <string_view>

#include "names/name_node.h"

namespace tavelin {

// Enters or replaces the rule (the old tree is released).
void setNameRule(std::string name, NodePointer expression);
// The rule of that exact name, or nullptr.
const CRNENode* findNameRule(std::string_view name);
size_t nameRuleCount();
// Forgets every rule (tests).
void clearNameRules();

}  // namespace tavelin
