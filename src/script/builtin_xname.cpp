// xname(rne,maxrep) as a built-in: the expression's text form and the
// integer part of maxrep go to the name generator; its answer becomes a
// string, a none value or an error value.
#include "script/builtin_xname.h"

#include "names/name_generator.h"
#include "script/builtin_arguments.h"

namespace tavelin::builtin {

CValue xname(Evaluator&, std::vector<CValue>& a) {
    const TextOf expression(a[0]);
    DrawnName drawn = drawUnusedName(expression.view(), a[1].intPart());
    switch (drawn.kind) {
        case DrawnName::Kind::Name:
            return CValue::string(std::move(drawn.text));
        case DrawnName::Kind::Error:
            return CValue::error(std::move(drawn.text));
        case DrawnName::Kind::None:
            break;
    }
    return CValue();
}

}  // namespace tavelin::builtin
