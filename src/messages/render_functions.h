// The render functions of rule-format messages: script functions named
// "EMR_" + the function name of the rule ($unit(...) calls EMR_unit).
//
// The common ones are built into the script engine as script text, so
// scripts can replace them or add their own; rendering therefore calls them
// like any script function and takes the text of the result.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavelin {

// The text of EMR_<name>(arguments...), each argument passed as a string.
// A function that does not exist or refuses the call (wrong number of
// arguments) is reported as an error, and the text is "$<name>()".
std::string callRenderFunction(std::string_view name, const std::vector<std::string>& arguments);

// "EMR_" + name: the script function behind a rule's function name.
std::string renderFunctionName(std::string_view name);

}  // namespace tavelin
