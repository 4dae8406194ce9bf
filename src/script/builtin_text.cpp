// The text built-ins: length, parts, case, name comparison and the
// questions about a value's type.
//
// They work on the text form of their argument (an integer's digits, an
// array's "[3 Elements]"), except isnothing and typeof, which look at the
// value itself.
#include <algorithm>

#include "script/builtin_arguments.h"
#include "script/builtin_handlers.h"
#include "text/latin1.h"
#include "text/names.h"

namespace tavelin::builtin {

CValue equalNames(Evaluator&, Arguments& a) {
    return flag(namesEqual(TextOf(a[0]), TextOf(a[1])));
}

CValue flatten(Evaluator&, Arguments& a) {
    return CValue(compactKey(TextOf(a[0])));
}

CValue isNothing(Evaluator&, Arguments& a) {
    return flag(a[0].isNone());
}

CValue length(Evaluator&, Arguments& a) {
    size_t size = TextOf(a[0]).view().size();
    return CValue::integer(static_cast<int32_t>(std::min<size_t>(size, INT32_MAX)));
}

CValue substring(Evaluator&, Arguments& a) {
    TextOf whole(a[0]);
    std::string_view text = whole;
    int64_t size = static_cast<int64_t>(text.size());
    int64_t pos = a[1].intPart();
    int64_t count = a[2].intPart();
    if (pos < 0) pos = std::max<int64_t>(pos + size, 0);
    if (count < 0) count = std::max<int64_t>(size + count, 0);
    if (pos >= size) return CValue(std::string());
    return CValue(text.substr(static_cast<size_t>(pos), static_cast<size_t>(count)));
}

CValue lowerCase(Evaluator&, Arguments& a) {
    return CValue(latin1::toLower(TextOf(a[0])));
}
CValue upperCase(Evaluator&, Arguments& a) {
    return CValue(latin1::toUpper(TextOf(a[0])));
}

// The raw type: an argument that is a reference (a reference parameter
// passed on) answers 5, not its target's type.
CValue typeOf(Evaluator&, Arguments& a) {
    return CValue::integer(a[0].typeCode());
}

}  // namespace tavelin::builtin
