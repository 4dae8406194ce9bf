// The numeric built-ins through the evaluator: bit operations, rounding,
// conversions, number bases and the elementary functions, with their
// refusals.
#include "builtin_test_support.h"
#include "script/number_base.h"
#include "text/number_text.h"

namespace tavelin::testing {
namespace {

using T = ValueType;

// Adds nothing to the base fixture; it only gives these tests a suite name of their own.
class BuiltinNumbers : public BuiltinTest {};

TEST_F(BuiltinNumbers, BitOperationsUseTheIntegerParts) {
    // 12 is 1100 and 10 is 1010 in binary, giving 1000, 1110 and 0110. Fractions are cut off
    // first, so 7.9 counts as 7, and a string counts as 0 even if it holds digits. Inverting
    // 2147483647 gives the lowest 32-bit integer.
    const Case cases[] = {
        {"and(12,10)", ok(T::Integer, "8")},
        {"or(12,10)", ok(T::Integer, "14")},
        {"xor(12,10)", ok(T::Integer, "6")},
        {"not(0)", ok(T::Integer, "-1")},
        {"not(2147483647)", ok(T::Integer, "-2147483648")},
        {"and(7.9,3)", ok(T::Integer, "3")},
        {"or('12',1)", ok(T::Integer, "1")},
        {"and(-1,255)", ok(T::Integer, "255")},
    };
    expectAll(cases);
}

TEST_F(BuiltinNumbers, RoundingAndConversions) {
    // abs gives a float even for an integer. For negative values floor goes down, from -2.5 to -3,
    // while int cuts towards zero, from -2.7 to -2. sign looks at the uncut value, so -0.5 still
    // gives -1. Strings are not parsed and count as 0.
    const Case cases[] = {
        {"abs(-3)", ok(T::Float, "3.000")},      {"abs(-2.5)", ok(T::Float, "2.500")},
        {"abs('-4')", ok(T::Float, "0.000")},    {"ceil(-2.5)", ok(T::Integer, "-2")},
        {"ceil(2.1)", ok(T::Integer, "3")},      {"ceil(4)", ok(T::Integer, "4")},
        {"floor(-2.5)", ok(T::Integer, "-3")},   {"floor(2.9)", ok(T::Integer, "2")},
        {"int(-2.7)", ok(T::Integer, "-2")},     {"int('12')", ok(T::Integer, "0")},
        {"float('3.5')", ok(T::Float, "0.000")}, {"float(7)", ok(T::Float, "7.000")},
        {"sign('x')", ok(T::Integer, "0")},      {"sign(-0.5)", ok(T::Integer, "-1")},
        {"sign(0)", ok(T::Integer, "0")},        {"sign(3)", ok(T::Integer, "1")},
    };
    expectAll(cases);
}

TEST_F(BuiltinNumbers, ElementaryFunctionsAndTheirDomains) {
    // Zero is allowed for sqrt but refused by both logarithms, with the same message as a negative
    // value. An overflowing exp is not refused: it returns infinity, written as "1.#INF".
    const Case cases[] = {
        {"sqrt(16)", ok(T::Float, "4.000")},
        {"sqrt(0)", ok(T::Float, "0.000")},
        {"sqrt(-1)", refused("Negativer Parameter fuer 'sqrt(val)'!")},
        {"exp(0)", ok(T::Float, "1.000")},
        {"exp(1000)", ok(T::Float, "1.#INF")},
        {"log(1)", ok(T::Float, "0.000")},
        {"log(0)", refused("Negativer Parameter fuer 'log(val)'!")},
        {"log(-1)", refused("Negativer Parameter fuer 'log(val)'!")},
        {"log10(1000)", ok(T::Float, "3.000")},
        {"log10(0)", refused("Negativer Parameter fuer 'log10(val)'!")},
    };
    expectAll(cases);
}

TEST_F(BuiltinNumbers, NumberBases) {
    // Reading skips leading blanks, takes a sign and stops at the first character that is no digit
    // of the base: '+102' in base 2 reads "10" and gives 2. Values beyond 32 bits are held at the
    // nearest limit. Writing uses a capital L for digit 21, so 57 = 36 + 21 becomes "1L". A
    // fractional base is cut, and one outside 2 to 36 is refused.
    const Case cases[] = {
        {"antoi('zz',36)", ok(T::Integer, "1295")},
        {"antoi('ZZ',36)", ok(T::Integer, "1295")},
        {"antoi('L',36)", ok(T::Integer, "21")},
        {"antoi('  -ff',16)", ok(T::Integer, "-255")},
        {"antoi('0x1F',16)", ok(T::Integer, "31")},
        {"antoi('0x',16)", ok(T::Integer, "0")},
        {"antoi('19a',10)", ok(T::Integer, "19")},
        {"antoi('abc',10)", ok(T::Integer, "0")},
        {"antoi('+102',2)", ok(T::Integer, "2")},
        {"antoi('101',2.9)", ok(T::Integer, "5")},
        {"antoi('99999999999',10)", ok(T::Integer, "2147483647")},
        {"antoi('-99999999999',10)", ok(T::Integer, "-2147483648")},
        {"antoi('-2147483648',10)", ok(T::Integer, "-2147483648")},
        {"antoi('12',1)", refused("Falsche Basis fuer 'antoi(val,base)'!")},
        {"antoi('12',37)", refused("Falsche Basis fuer 'antoi(val,base)'!")},
        {"itoan(255,16)", ok(T::String, "ff")},
        {"itoan(-5,2)", ok(T::String, "-101")},
        {"itoan(21,36)", ok(T::String, "L")},
        {"itoan(57,36)", ok(T::String, "1L")},
        {"itoan(0,7)", ok(T::String, "0")},
        {"itoan(not(2147483647),16)", ok(T::String, "-80000000")},
        {"itoan(7.9,2)", ok(T::String, "111")},
        {"itoan(255,37)", refused("Falsche Basis fuer 'itoan(val,base)'!")},
        {"itoan(255,'16')", refused("Falsche Basis fuer 'itoan(val,base)'!")},
    };
    expectAll(cases);
}

TEST(NumberBase, WritingAndReadingRoundTripInEveryBase) {
    // The values sit at edges: 20 and 21 lie on either side of the capital L, 35 and 36 where base
    // 36 needs a second digit, and INT32_MIN has a magnitude that does not fit in an int32_t.
    for (int base = 2; base <= 36; ++base)
        for (int32_t value : {1, -1, 20, 21, 35, 36, 1000003, INT32_MAX, INT32_MIN})
            EXPECT_EQ(integerFromBase(numberText(value, base), base), value)
                << value << " in base " << base;
}

}  // namespace
}  // namespace tavelin::testing
