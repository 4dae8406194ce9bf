// Calling render functions; see render_functions.h.
#include "messages/render_functions.h"

#include "output/diagnostics.h"
#include "output/format.h"
#include "script/script_calls.h"
#include "value/value.h"

namespace tavelin {

// Runs a rule's function as a script function: the prefix is added to the name, the arguments
// become string values, and the result's text is returned.
std::string renderFunctionName(std::string_view name) {
    std::string function = "EMR_";
    function += name;
    return function;
}

std::string callRenderFunction(std::string_view name, const std::vector<std::string>& arguments) {
    std::vector<CValue> values;
    values.reserve(arguments.size());
    for (const std::string& argument : arguments) values.push_back(CValue::string(argument));
    const std::string function = renderFunctionName(name);
    CValue result;
    if (!callFunction(function, values, result)) {
        report(formatText("Fehler: Benoetigte Render-Funktion '%s' nicht gefunden!",
                          function.c_str()));
        // The rule's own name without the prefix stands in the text, such as "$unit()", so the
        // rest of the message still renders.
        return "$" + std::string(name) + "()";
    }
    return result.text();
}

}  // namespace tavelin
