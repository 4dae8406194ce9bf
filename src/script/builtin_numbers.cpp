// The numeric built-ins: bit operations, rounding, conversions, number
// bases and the elementary functions.
//
// "The number" of an argument is its double (0 for strings and
// containers) and "the integer part" its 32-bit integer; text is turned into
// numbers only by antoi, so that float('3.5') stays 0 as scripts expect.
#include <cmath>

#include "script/builtin_arguments.h"
#include "script/builtin_handlers.h"
#include "script/number_base.h"
#include "text/number_text.h"

namespace tavelin::builtin {

CValue bitAnd(Evaluator&, Arguments& a) {
    return CValue::integer(a[0].intPart() & a[1].intPart());
}
CValue bitOr(Evaluator&, Arguments& a) {
    return CValue::integer(a[0].intPart() | a[1].intPart());
}
CValue bitXor(Evaluator&, Arguments& a) {
    return CValue::integer(a[0].intPart() ^ a[1].intPart());
}
CValue bitNot(Evaluator&, Arguments& a) {
    return CValue::integer(~a[0].intPart());
}

CValue absolute(Evaluator&, Arguments& a) {
    return CValue::real(std::fabs(a[0].number()));
}

CValue ceiling(Evaluator&, Arguments& a) {
    return CValue::integer(truncateToInt32(std::ceil(a[0].number())));
}

CValue flooring(Evaluator&, Arguments& a) {
    return CValue::integer(truncateToInt32(std::floor(a[0].number())));
}

CValue toFloat(Evaluator&, Arguments& a) {
    return CValue::real(a[0].number());
}
CValue toInt(Evaluator&, Arguments& a) {
    return CValue::integer(a[0].intPart());
}

CValue sign(Evaluator&, Arguments& a) {
    double n = a[0].number();
    return CValue::integer(n < 0 ? -1 : n > 0 ? 1 : 0);
}

CValue antoi(Evaluator&, Arguments& a) {
    std::optional<int> base = numberBase(a[1]);
    if (!base) return wrongBase("antoi(val,base)");
    return CValue::integer(integerFromBase(a[0].text(), *base));
}

CValue itoan(Evaluator&, Arguments& a) {
    std::optional<int> base = numberBase(a[1]);
    if (!base) return wrongBase("itoan(val,base)");
    return CValue(numberText(a[0].intPart(), *base));
}

CValue squareRoot(Evaluator&, Arguments& a) {
    double n = a[0].number();
    if (n < 0) return negativeParameter("sqrt(val)");
    return CValue::real(std::sqrt(n));
}

CValue exponential(Evaluator&, Arguments& a) {
    return CValue::real(std::exp(a[0].number()));
}

CValue naturalLog(Evaluator&, Arguments& a) {
    double n = a[0].number();
    if (n <= 0) return negativeParameter("log(val)");
    return CValue::real(std::log(n));
}

CValue decimalLog(Evaluator&, Arguments& a) {
    double n = a[0].number();
    if (n <= 0) return negativeParameter("log10(val)");
    return CValue::real(std::log10(n));
}

}  // namespace tavelin::builtin
