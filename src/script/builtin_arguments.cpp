// The shared refusal texts and argument readers of the built-ins.
#include "script/builtin_arguments.h"

#include <string>

namespace tavelin::builtin {

CValue refusal(std::string_view what, std::string_view call) {
    std::string message;
    message.reserve(what.size() + call.size() + 8);
    // With "Falsche Basis" and "antoi(val,base)" this builds "Falsche Basis fuer
    // 'antoi(val,base)'!", so callers pass neither quotes nor punctuation.
    message.append(what).append(" fuer '").append(call).append("'!");
    return CValue::error(std::move(message));
}

CValue emptyPattern(std::string_view call) {
    return refusal("Leerer regulaerer Ausdruck", call);
}
CValue invalidPattern(std::string_view call) {
    return refusal("Fehlerhafter regulaerer Ausdruck", call);
}
CValue negativeParameter(std::string_view call) {
    return refusal("Negativer Parameter", call);
}
CValue wrongBase(std::string_view call) {
    return refusal("Falsche Basis", call);
}
CValue wrongParameter(std::string_view call) {
    return refusal("Falscher Parameter", call);
}
CValue outOfRange(std::string_view call) {
    return refusal("Index ausserhalb des gueltigen Bereichen", call);
}

// Both bounds are inclusive: 36 is the ten digits plus 26 letters, and below 2 there is no
// positional notation. An empty result leaves the wording to the caller; antoi and itoan answer it
// with wrongBase and their own call text.
std::optional<int> numberBase(const CValue& argument) {
    int32_t base = argument.intPart();
    if (base < 2 || base > 36) return std::nullopt;
    return base;
}

}  // namespace tavelin::builtin
