// The built-in table and its registration.
//
// The rows keep the order in which the manual lists the functions; the
// file functions are registered by their own module.
#include "script/builtins.h"

#include <iterator>

#include "script/builtin_handlers.h"
#include "script/builtin_xname.h"

namespace tavelin {
namespace {

using namespace builtin;

// The argument count is what protects the handlers, which index their arguments without looking at
// the size: substring reads a[0] to a[2], so its row must say 3. Change a count only together with
// its handler. The third column is false in every row, so --restricted blocks none of these
// functions.
constexpr BuiltinFunction kRows[] = {
    {"LocalUnit", 1, false, localUnit},
    {"and", 2, false, bitAnd},
    {"or", 2, false, bitOr},
    {"xor", 2, false, bitXor},
    {"not", 1, false, bitNot},
    {"abs", 1, false, absolute},
    {"after", 2, false, after},
    {"antoi", 2, false, antoi},
    {"before", 2, false, before},
    {"ceil", 1, false, ceiling},
    {"change", 3, false, change},
    {"crop", 2, false, crop},
    {"equals", 2, false, equalNames},
    {"flatten", 1, false, flatten},
    {"float", 1, false, toFloat},
    {"floor", 1, false, flooring},
    {"int", 1, false, toInt},
    {"isnothing", 1, false, isNothing},
    {"itoan", 2, false, itoan},
    {"length", 1, false, length},
    {"match", 2, false, match},
    {"random", 0, false, random},
    {"sign", 1, false, sign},
    {"sqrt", 1, false, squareRoot},
    {"substr", 3, false, substring},
    {"time", 0, false, elapsedTime},
    {"tolower", 1, false, lowerCase},
    {"toupper", 1, false, upperCase},
    {"typeof", 1, false, typeOf},
    {"xname", 2, false, xname},
    {"exp", 1, false, exponential},
    {"log", 1, false, naturalLog},
    {"log10", 1, false, decimalLog},
};

}  // namespace

// The span refers to the constant table itself, which has static storage, so it stays valid for
// the whole run and nothing is copied.
std::span<const BuiltinFunction> coreBuiltins() {
    return kRows;
}

// The count is taken from the array, so a new row is registered without a second place to update.
void registerCoreBuiltins() {
    registerBuiltins(kRows, std::size(kRows));
}

}  // namespace tavelin
