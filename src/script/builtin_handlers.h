// The handlers of the built-in table (builtins.cpp), grouped by the file
// that implements them. Each takes the calling evaluator and the evaluated
// arguments, whose count the evaluator has already checked.
#pragma once

#include <vector>

#include "value/value.h"

namespace tavelin {
class Evaluator;
}

namespace tavelin::builtin {

using Arguments = std::vector<CValue>;

// builtin_numbers.cpp
CValue bitAnd(Evaluator&, Arguments& a);
CValue bitOr(Evaluator&, Arguments& a);
CValue bitXor(Evaluator&, Arguments& a);
CValue bitNot(Evaluator&, Arguments& a);
CValue absolute(Evaluator&, Arguments& a);
CValue antoi(Evaluator&, Arguments& a);
CValue ceiling(Evaluator&, Arguments& a);
CValue toFloat(Evaluator&, Arguments& a);
CValue flooring(Evaluator&, Arguments& a);
CValue toInt(Evaluator&, Arguments& a);
CValue itoan(Evaluator&, Arguments& a);
CValue sign(Evaluator&, Arguments& a);
CValue squareRoot(Evaluator&, Arguments& a);
CValue exponential(Evaluator&, Arguments& a);
CValue naturalLog(Evaluator&, Arguments& a);
CValue decimalLog(Evaluator&, Arguments& a);

// builtin_text.cpp
CValue equalNames(Evaluator&, Arguments& a);
CValue flatten(Evaluator&, Arguments& a);
CValue isNothing(Evaluator&, Arguments& a);
CValue length(Evaluator&, Arguments& a);
CValue substring(Evaluator&, Arguments& a);
CValue lowerCase(Evaluator&, Arguments& a);
CValue upperCase(Evaluator&, Arguments& a);
CValue typeOf(Evaluator&, Arguments& a);

// builtin_regex.cpp
CValue after(Evaluator&, Arguments& a);
CValue before(Evaluator&, Arguments& a);
CValue change(Evaluator&, Arguments& a);
CValue crop(Evaluator&, Arguments& a);
CValue match(Evaluator& evaluator, Arguments& a);

// builtin_context.cpp
CValue localUnit(Evaluator&, Arguments& a);
CValue elapsedTime(Evaluator&, Arguments& a);
CValue random(Evaluator&, Arguments& a);

}  // namespace tavelin::builtin
