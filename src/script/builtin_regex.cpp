// The regular-expression built-ins: after, before, crop, change, match.
//
// Each refuses an empty pattern and one that does not compile with its own
// message, except match, for which a broken pattern simply does not match
// (scripts test patterns built at run time with it).
#include "script/builtin_arguments.h"
#include "script/builtin_handlers.h"
#include "script/evaluator.h"
#include "script/regex_service.h"

namespace tavelin::builtin {
namespace {

CValue answer(PatternState state, std::string& text, std::string_view call) {
    if (state == PatternState::Empty) return emptyPattern(call);
    if (state == PatternState::Invalid) return invalidPattern(call);
    return CValue(std::move(text));
}

}  // namespace

CValue after(Evaluator&, Arguments& a) {
    std::string out;
    return answer(textAfter(TextOf(a[0]), TextOf(a[1]), out), out, "after(val,regx)");
}

CValue before(Evaluator&, Arguments& a) {
    std::string out;
    return answer(textBefore(TextOf(a[0]), TextOf(a[1]), out), out, "before(val,regx)");
}

CValue crop(Evaluator&, Arguments& a) {
    std::string out;
    return answer(firstMatch(TextOf(a[0]), TextOf(a[1]), out), out, "crop(val,regx)");
}

CValue change(Evaluator&, Arguments& a) {
    std::string out;
    return answer(replaceMatches(TextOf(a[0]), TextOf(a[1]), TextOf(a[2]), out), out,
                  "change(val,regx,rep)");
}

CValue match(Evaluator& evaluator, Arguments& a) {
    bool matched = false;
    if (matchText(TextOf(a[0]), TextOf(a[1]), evaluator.locals(), matched) == PatternState::Empty)
        return emptyPattern("match(val,regx)");
    return flag(matched);
}

}  // namespace tavelin::builtin
