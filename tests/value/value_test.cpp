/*
 * Checks the dynamically typed script value: its arithmetic, conversions, comparisons, containers,
 * references and type lock. Most tests are tables whose rows are built by short helper functions,
 * run through one operation and compared by result type and text form. Failures of an operation
 * come back as error values carrying a German message, while diagnostics and warnings go to the
 * error output that the fixture captures and counts. Container tests build nested values and then
 * change one side, to show that copies share nothing, whereas references are expected to reach
 * their target.
 */
#include "value/value.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "output/output_test_support.h"

namespace tavelin {
namespace {

// Diagnostics land in the fixture's stderr file, so tests can read them.
class ValueTest : public testing::OutputTest {};

// These builders keep the table rows short; each returns a fresh value that a row owns.
CValue I(int32_t v) { return CValue(v); }
CValue F(double v) { return CValue(v); }
CValue S(const char* v) { return CValue(v); }
CValue N() { return CValue(); }
CValue E(const char* message) { return CValue::error(message); }
// The vector is taken by value, but an initializer list still copies the elements into it; only
// the step from the vector into the array is a move.
CValue A(std::vector<CValue> elements) {
    CValue a = CValue::array();
    for (CValue& e : elements) a.append(std::move(e));
    return a;
}
// Entries go in one by one through setElement, so a repeated key would keep the last value and a
// none value would add nothing.
CValue D(std::vector<std::pair<const char*, CValue>> entries) {
    CValue d = CValue::dictionary();
    for (auto& [key, value] : entries) d.setElement(S(key), value);
    return d;
}

constexpr ValueType kNone = ValueType::None, kErr = ValueType::Error, kInt = ValueType::Integer,
                    kFlt = ValueType::Float, kStr = ValueType::String, kArr = ValueType::Array,
                    kDict = ValueType::Dictionary;

// The expected messages are compared in full, so a changed wording in the value code must be
// changed here too.
const char* const kUntyped = "Operation mit typlosem Operanden.";
const char* const kDivZero = "Division durch Null.";

CValue apply(const CValue& left, char op, const CValue& right) {
    switch (op) {
        case '+': return left.add(right);
        case '-': return left.sub(right);
        case '*': return left.mul(right);
        case '/': return left.div(right);
        case '%': return left.mod(right);
        case '^': return left.pow(right);
    }
    // ADD_FAILURE records the mistake but does not leave the function, so a none value is returned
    // to let the rest of the table run.
    ADD_FAILURE() << "operator " << op;
    return CValue();
}

// One row of an operator table. For an expected error, text holds its message. The negation test
// reuses the type and ignores op and right.
struct ArithmeticCase {
    CValue left;
    char op;
    CValue right;
    ValueType type;
    std::string text;
};

// The left operand decides the result type, and an integer on the left turns a float on the right
// into an integer before calculating: 3 * 2.5 is 3 * 2 = 6, not 7. The nudge before that step
// carries 2.999996 over to 3 but leaves 2.99999 at 2. Modulo uses integer parts even between
// floats, so -7.9 % 2.9 is -7 % 2 = -1. INT32_MIN divided by -1 has no 32-bit result and is
// reported like a division by zero. With two errors the right one wins, but a none operand
// overrides both.
TEST_F(ValueTest, ArithmeticRuleTable) {
    const ArithmeticCase cases[] = {
        // The result type is the left operand's.
        {I(7), '/', I(2), kInt, "3"},
        {F(7.0), '/', I(2), kFlt, "3.500"},
        {I(7), '/', F(2.0), kInt, "3"},
        {I(-7), '/', I(2), kInt, "-3"},
        {I(-7), '%', I(3), kInt, "-1"},
        {I(7), '%', I(-3), kInt, "1"},
        {I(1), '+', F(0.5), kInt, "1"},
        {F(0.5), '+', I(1), kFlt, "1.500"},
        {F(0.25), '-', F(0.5), kFlt, "-0.250"},
        {F(1.5), '*', F(2.0), kFlt, "3.000"},
        {I(3), '*', F(2.5), kInt, "6"},
        // A float on the right of an integer is nudged before truncation.
        {I(1), '+', F(2.999996), kInt, "4"},
        {I(1), '+', F(2.99999), kInt, "3"},
        {I(1), '-', F(-2.999996), kInt, "4"},
        {I(7), '%', F(2.999996), kInt, "1"},
        // Powers.
        {I(2), '^', I(10), kInt, "1024"},
        {I(2), '^', I(-1), kInt, "0"},
        {I(2), '^', F(0.5), kInt, "1"},
        {I(2), '^', I(31), kInt, "-2147483648"},
        {F(2.5), '^', I(2), kFlt, "6.250"},
        {F(2.5), '^', F(2.0), kFlt, "6.250"},
        {F(4.0), '^', F(0.5), kFlt, "2.000"},
        // Clamping of float results.
        {F(1e30), '*', F(1e30), kFlt, "1.#INF"},
        {F(-1e30), '*', F(1e30), kFlt, "-1.#INF"},
        {F(-1e49), '*', F(1e11), kFlt, "-1.#INF"},
        // Strings.
        {S("a"), '+', I(1), kStr, "a1"},
        {S("a"), '+', F(1.5), kStr, "a1.500"},
        {S("a"), '+', F(1e60), kStr, "a1.#INF"},
        {S("a"), '+', S("b"), kStr, "ab"},
        {S(""), '+', I(-3), kStr, "-3"},
        {I(1), '+', S("a"), kErr, "String kann nicht in numerischen Wert gewandelt werden."},
        {F(1.5), '+', S("2"), kErr, "String kann nicht in numerischen Wert gewandelt werden."},
        {S("a"), '-', I(1), kErr, "Strings koennen nicht in Subtraktionen verwendet werden."},
        {I(1), '-', S("a"), kErr, "Strings koennen nicht in Subtraktionen verwendet werden."},
        {F(1.5), '-', S("a"), kErr, "Strings koennen nicht in Subtraktionen verwendet werden."},
        {S("a"), '*', S("b"), kErr, "Strings koennen nicht in Multiplikationen verwendet werden."},
        {I(1), '*', S("a"), kErr, "Strings koennen nicht in Multiplikationen verwendet werden."},
        {I(1), '^', S("a"), kErr, "Strings koennen nicht in Multiplikationen verwendet werden."},
        {S("a"), '^', I(2), kErr, "Strings koennen nicht in Multiplikationen verwendet werden."},
        {S("a"), '/', I(1), kErr, "Strings koennen nicht in Divisionen verwendet werden."},
        {I(1), '/', S("a"), kErr, "Strings koennen nicht in Divisionen verwendet werden."},
        {F(1.5), '/', S("a"), kErr, "Strings koennen nicht in Divisionen verwendet werden."},
        {I(1), '%', S("a"), kErr, "Strings koennen nicht in Modulooperation verwendet werden."},
        {F(1.5), '%', S("a"), kErr, "Strings koennen nicht in Modulooperation verwendet werden."},
        {S("a"), '%', I(1), kErr, "Strings koennen nicht in Divisionen verwendet werden."},
        {S("a"), '%', F(1.5), kErr, "Strings koennen nicht in Modulooperationen verwendet werden."},
        {S("a"), '%', S("b"), kErr, "Strings koennen nicht in Modulooperation verwendet werden."},
        // Containers on either side leave the left operand as it is.
        {A({I(1), I(2), I(3)}), '+', I(1), kArr, "[3 Elements]"},
        {D({{"k", I(1)}}), '/', I(0), kDict, "[1 Elements]"},
        {I(1), '+', A({I(1)}), kInt, "1"},
        {S("a"), '+', A({I(1), I(2), I(3)}), kStr, "a"},
        {S("a"), '-', A({}), kStr, "a"},
        // None and error operands.
        {N(), '+', I(1), kErr, kUntyped},
        {I(1), '*', N(), kErr, kUntyped},
        {E("links"), '+', N(), kErr, kUntyped},
        {N(), '-', E("rechts"), kErr, kUntyped},
        {E("links"), '+', E("rechts"), kErr, "rechts"},
        {E("links"), '/', I(0), kErr, "links"},
        {I(1), '/', E("rechts"), kErr, "rechts"},
        {E("links"), '+', A({}), kErr, "links"},
        // Division by zero, also through a divisor that truncates to 0.
        {I(5), '/', I(0), kErr, kDivZero},
        {I(5), '%', I(0), kErr, kDivZero},
        {I(5), '/', F(0.5), kErr, kDivZero},
        {I(5), '/', F(0.000001), kErr, kDivZero},
        {I(5), '%', F(-0.9), kErr, kDivZero},
        {F(5.0), '/', I(0), kErr, kDivZero},
        {F(5.0), '/', F(0.000001), kErr, kDivZero},
        {F(5.0), '/', F(0.5), kFlt, "10.000"},
        {F(5.0), '%', I(0), kErr, kDivZero},
        {F(5.0), '%', F(0.5), kErr, kDivZero},
        {F(5.0), '%', F(0.000001), kErr, kDivZero},
        {F(5.5), '%', I(2), kFlt, "1.000"},
        {F(-7.9), '%', F(2.9), kFlt, "-1.000"},
        {I(INT32_MIN), '/', I(-1), kErr, kDivZero},
        {I(INT32_MIN), '%', I(-1), kErr, kDivZero},
        {I(INT32_MIN), '/', F(-1.0), kErr, kDivZero},
        {I(INT32_MIN), '/', I(1), kInt, "-2147483648"},
        // Integer results wrap around in 32 bits.
        {I(INT32_MAX), '+', I(1), kInt, "-2147483648"},
        {I(65536), '*', I(65536), kInt, "0"},
    };
    for (const ArithmeticCase& c : cases) {
        CValue result = apply(c.left, c.op, c.right);
        // Built from the text forms, so a container shows up in a failure only as its element
        // count.
        std::string label = c.left.text() + " " + c.op + " " + c.right.text();
        // Type and text are both needed: an error and a string with the same words have the same
        // text form.
        EXPECT_EQ(result.type(), c.type) << label;
        EXPECT_EQ(result.text(), c.text) << label;
    }
}

TEST_F(ValueTest, OperandsStayUnchanged) {
    CValue left = A({I(1), I(2)});
    CValue right = I(1);
    CValue result = left.add(right);
    // The sum with a container is a copy of the left operand. Growing that copy must not reach the
    // original, which keeps its two elements.
    result.append(I(3));
    EXPECT_EQ(left.size(), 2);
    CValue text = S("a");
    EXPECT_EQ(text.add(S("b")).text(), "ab");
    EXPECT_EQ(text.text(), "a");
}

TEST_F(ValueTest, ReferencesTakePartInArithmeticAsTheirTargets) {
    CValue target = I(6);
    // The second argument true binds to target instead of copying it, so target has to outlive
    // ref.
    CValue ref(target, true);
    EXPECT_EQ(ref.mul(I(7)).text(), "42");
    EXPECT_EQ(ref.mul(I(7)).type(), kInt);
    EXPECT_EQ(I(1).add(ref).text(), "7");
    EXPECT_EQ(ref.neg().text(), "-6");
}

struct IntegerPartCase {
    CValue value;
    int32_t integerPart;
};

// A float remembers whether it came from arithmetic, because only then is it nudged before
// truncation: 8.999997 / 3 is 2.999999 and counts as 3, while a directly made 2.999996 counts as
// 2. Values outside the 32-bit range give INT32_MIN on either side, and so does not-a-number.
TEST_F(ValueTest, IntegerPartOfFloats) {
    const IntegerPartCase cases[] = {
        // Made directly: truncated toward zero.
        {F(2.999996), 2},
        {F(-2.999996), -2},
        {F(2147483647.9), INT32_MAX},
        {F(2147483648.0), INT32_MIN},
        {F(-2147483649.0), INT32_MIN},
        {F(1e60), INT32_MIN},
        {F(std::nan("")), INT32_MIN},
        // Results of arithmetic: nudged away from zero first.
        {CValue::arithmeticResult(2.999996), 3},
        {CValue::arithmeticResult(2.99999), 2},
        {CValue::arithmeticResult(-2.999996), -3},
        {F(8.999997).div(I(3)), 3},
        {F(7.0).div(I(2)), 3},
        {F(2.5).neg(), -2},
    };
    for (const IntegerPartCase& c : cases)
        EXPECT_EQ(c.value.intPart(), c.integerPart) << c.value.number();
}

TEST_F(ValueTest, FloatsAreClamped) {
    // Anything beyond 1e50 in size is stored as that bound with its sign, so a product such as
    // 1e30 * 1e30 stays finite; 9e49 is below it and is kept exactly.
    EXPECT_EQ(F(1e60).number(), 1e50);
    EXPECT_EQ(F(-1e60).number(), -1e50);
    EXPECT_EQ(F(1e30).mul(F(1e30)).number(), 1e50);
    EXPECT_EQ(F(9e49).number(), 9e49);
}

struct TextCase {
    CValue value;
    std::string text;
};

// Floats print with three decimals, and the clamping bound itself prints as infinity, while 1e49
// is still written out digit by digit. Containers show only their number of elements, counting a
// nested one as a single element.
TEST_F(ValueTest, TextForm) {
    CValue target = I(5);
    const TextCase cases[] = {
        {I(0), "0"},
        {I(-17), "-17"},
        {I(INT32_MIN), "-2147483648"},
        {F(2.5), "2.500"},
        {F(-0.25), "-0.250"},
        {F(0.0), "0.000"},
        {F(1.0005), "1.001"},  // nudged before rounding to three decimals
        {F(-1.0005), "-1.001"},
        {F(2.9999996), "3.000"},
        {F(1e50), "1.#INF"},
        {F(-1e60), "-1.#INF"},
        {F(1e49), "9999999999999999464902769475481793196872414789632.000"},
        {S("Gr\xF6\xDF" "e"), "Gr\xF6\xDF" "e"},
        {S(""), ""},
        {E("Meldung"), "Meldung"},
        {N(), ""},
        {A({}), "[0 Elements]"},
        {A({I(1), S("x"), A({})}), "[3 Elements]"},
        {D({{"a", I(1)}, {"b", I(2)}}), "[2 Elements]"},
        {CValue(target, true), "5"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(c.value.text(), c.text);
        // The starting character shows that appendText adds to the buffer instead of replacing it.
        std::string appended = "<";
        c.value.appendText(appended);
        EXPECT_EQ(appended, "<" + c.text);
    }
}

// All five answers are listed for each pair because none can be derived from another: with a none
// operand even less and greaterEqual are both false.
struct ComparisonCase {
    CValue left, right;
    bool eq, lt, le, gt, ge;
};

// Equality has a tolerance but ordering has none, so 1000000 and 1000000.5 are equal and at the
// same time less. Code that sorts or branches must not treat the two as exclusive. Against a
// string the text forms decide, so the number 9 is greater than "10" because '9' follows '1'.
TEST_F(ValueTest, Comparisons) {
    const ComparisonCase cases[] = {
        {I(2), I(3), false, true, true, false, false},
        {I(3), F(3.0), true, false, true, false, true},
        {F(1.5), I(2), false, true, true, false, false},
        // Relative and absolute tolerance of equality only.
        {I(1000000), F(1000000.5), true, true, true, false, false},
        {I(1000000), F(1000002.0), false, true, true, false, false},
        {F(1.0), F(1.0000009), true, true, true, false, false},
        {F(0.0), F(0.000001), false, true, true, false, false},
        {F(-1e50), F(-1e50), true, false, true, false, true},
        // Anything against a string compares text forms bytewise.
        {I(9), S("10"), false, false, false, true, true},
        {I(10), S("10"), true, false, true, false, true},
        {F(2.5), S("2.500"), true, false, true, false, true},
        {S("ab"), S("abc"), false, true, true, false, false},
        {S("abc"), S("abd"), false, true, true, false, false},
        {S("\xE4"), S("z"), false, false, false, true, true},  // unsigned bytes
        {S(""), S(""), true, false, true, false, true},
        {A({I(1), I(2), I(3)}), S("[3 Elements]"), true, false, true, false, true},
        // None, error and containers against numbers: always false.
        {N(), I(5), false, false, false, false, false},
        {I(0), N(), false, false, false, false, false},
        {N(), N(), false, false, false, false, false},
        {E("x"), E("x"), false, false, false, false, false},
        {E("x"), S("x"), false, false, false, false, false},
        {A({I(3)}), I(3), false, false, false, false, false},
        {D({}), D({}), false, false, false, false, false},
    };
    for (const ComparisonCase& c : cases) {
        std::string label = c.left.text() + " ? " + c.right.text();
        EXPECT_EQ(c.left.equals(c.right), c.eq) << label;
        EXPECT_EQ(c.left.less(c.right), c.lt) << label;
        EXPECT_EQ(c.left.lessEqual(c.right), c.le) << label;
        EXPECT_EQ(c.left.greater(c.right), c.gt) << label;
        EXPECT_EQ(c.left.greaterEqual(c.right), c.ge) << label;
    }
}

// The two answers are stored separately because they are not opposites: none and error values are
// neither true nor false.
struct TruthCase {
    CValue value;
    bool truth, isFalse;
};

// Numbers are judged by their integer part, so 0.5 is false and -1.5 is true. A string is false
// only when empty, which makes "0" true. Arrays and dictionaries count as false even with elements
// in them.
TEST_F(ValueTest, TruthAndIsFalse) {
    const TruthCase cases[] = {
        {I(1), true, false},      {I(0), false, true},      {I(-3), true, false},
        {F(0.5), false, true},    {F(-1.5), true, false},   {S("0"), true, false},
        {S(""), false, true},     {N(), false, false},      {E("x"), false, false},
        {A({I(1)}), false, true}, {D({{"a", I(1)}}), false, true},
    };
    for (const TruthCase& c : cases) {
        EXPECT_EQ(c.value.truth(), c.truth) << c.value.text();
        EXPECT_EQ(c.value.isFalse(), c.isFalse) << c.value.text();
    }
}

// A none or error operand makes both operations false, even when the other operand is true: 1 or
// an error gives false. This differs from a plain C++ || on the two truth values.
TEST_F(ValueTest, LogicalOperationsAreFalseWithNoneOrError) {
    struct Case {
        CValue a, b;
        bool conjunction, disjunction;
    };
    const Case cases[] = {
        {I(1), I(1), true, true},  {I(1), I(0), false, true},   {I(0), S("x"), false, true},
        {N(), I(1), false, false}, {I(1), E("x"), false, false}, {F(0.5), S(""), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CValue::logicalAnd(c.a, c.b), c.conjunction) << c.a.text() << "," << c.b.text();
        EXPECT_EQ(CValue::logicalOr(c.a, c.b), c.disjunction) << c.a.text() << "," << c.b.text();
    }
}

// Only left, type and text of each row are used here. The smallest integer has no positive
// counterpart in 32 bits and wraps to itself, and containers get the same message as strings.
TEST_F(ValueTest, Negation) {
    const ArithmeticCase cases[] = {
        {I(5), '-', N(), kInt, "-5"},
        {I(INT32_MIN), '-', N(), kInt, "-2147483648"},
        {F(2.5), '-', N(), kFlt, "-2.500"},
        {N(), '-', N(), kErr, kUntyped},
        {E("alt"), '-', N(), kErr, "alt"},
        {S("a"), '-', N(), kErr, "Negierung eines Strings nicht moeglich."},
        {A({}), '-', N(), kErr, "Negierung eines Strings nicht moeglich."},
        {D({}), '-', N(), kErr, "Negierung eines Strings nicht moeglich."},
    };
    for (const ArithmeticCase& c : cases) {
        CValue result = c.left.neg();
        EXPECT_EQ(result.type(), c.type) << c.left.text();
        EXPECT_EQ(result.text(), c.text) << c.left.text();
    }
}

// Nothing of the old array may shine through: the number and integer part read as 0, and the size
// is -1 as for any value without one.
TEST_F(ValueTest, SetErrorReplacesTheValueInPlace) {
    CValue v = A({I(1)});
    v.setError("kaputt");
    EXPECT_EQ(v.type(), kErr);
    EXPECT_EQ(v.text(), "kaputt");
    EXPECT_EQ(v.number(), 0);
    EXPECT_EQ(v.intPart(), 0);
    EXPECT_EQ(v.size(), -1);
}

// An output list must stay an array, because its lines are read as one. A refused assignment is
// reported through the returned error value and leaves the list untouched, so a caller who ignores
// the result sees no other sign of it.
TEST_F(ValueTest, TypeLockRefusesOtherTypes) {
    CValArray list;
    list.appendLine("eins");
    const CValue& refused = list.assign(S("zwei"));
    EXPECT_EQ(refused.type(), kErr);
    EXPECT_EQ(refused.text(), "Zuweisung an inkompatible Variable!");
    ASSERT_EQ(list.lineCount(), 1u);
    EXPECT_EQ(list.lines()[0].text(), "eins");

    CValue ref(list, true);  // through a reference the lock still holds
    EXPECT_TRUE(ref.assign(I(3)).isError());
    EXPECT_TRUE(list.isArray());

    // Another array is accepted and replaces the lines. The lock belongs to the list, not to its
    // contents, so it survives this and still refuses the dictionary below.
    EXPECT_FALSE(list.assign(A({S("a"), S("b")})).isError());
    EXPECT_EQ(list.lineCount(), 2u);
    EXPECT_TRUE(list.typeLocked());
    EXPECT_TRUE(list.assign(D({})).isError());

    // Unlocked values change their type freely; copies are never locked.
    CValue plain = I(1);
    EXPECT_FALSE(plain.assign(S("x")).isError());
    EXPECT_EQ(plain.type(), kStr);
    // Copying into a plain CValue drops the lock, while a copy that is itself a CValArray has it.
    CValue copy(list);
    EXPECT_FALSE(copy.typeLocked());
    EXPECT_FALSE(copy.assign(I(1)).isError());
}

TEST_F(ValueTest, TypeLockHoldsForEveryElementWrite) {
    CValue outer = A({I(0)});
    CValArray list;
    list.appendLine("x");
    EXPECT_TRUE(list.setElement(I(0), S("y")));
    // Index 1 equals the size here, so this write appends a line, and an integer is accepted as
    // one.
    EXPECT_TRUE(list.setElement(I(1), I(2)));  // elements are not locked
    EXPECT_EQ(list.lines()[1].text(), "2");
    CValue other = D({{"a", I(1)}});
    // A swap would hand the list a dictionary, so it is refused as a whole and neither side
    // changes.
    EXPECT_FALSE(list.swap(other));
    EXPECT_TRUE(list.isArray());
    EXPECT_TRUE(other.isDictionary());
}

TEST_F(ValueTest, AssignmentCopiesThroughReferences) {
    CValue target = I(1);
    CValue ref(target, true);
    EXPECT_EQ(ref.type(), ValueType::Reference);
    // Assigning to a reference writes the target and does not rebind the reference.
    EXPECT_EQ(ref.assign(S("neu")).text(), "neu");
    EXPECT_EQ(target.text(), "neu");
    EXPECT_TRUE(ref.isReference());

    CValue destination = I(0);
    // On the right side a reference stands for its target's value. The destination gets its own
    // copy, so the later change of target to 9 does not reach it.
    destination.assign(ref);
    EXPECT_FALSE(destination.isReference());
    EXPECT_EQ(destination.text(), "neu");
    target.assign(I(9));
    EXPECT_EQ(destination.text(), "neu");

    // Through ref, source and destination are the same object here. The value must survive, and
    // the returned address is that of the target, not of ref.
    EXPECT_EQ(&ref.assign(target), &target);  // assigning a value to itself
    EXPECT_EQ(target.text(), "9");
}

// In these cases the source is part of the destination or contains it. The source has to be copied
// before the old contents are released or the container grows, otherwise the code would read freed
// elements or nest a value in itself.
TEST_F(ValueTest, AssignmentFromOwnElementOrOwnContainer) {
    CValue a = A({A({I(1), I(2)}), I(3)});
    a.assign(a.element(I(0)));
    ASSERT_EQ(a.size(), 2);
    // The size is 2 before and after the assignment, so only this element tells the new contents
    // (2) from the old (3).
    EXPECT_EQ(a.element(I(1)).text(), "2");

    CValue b = A({I(1), I(2)});
    CValue* inner = b.mutableElement(I(0));
    ASSERT_NE(inner, nullptr);
    inner->assign(b);
    EXPECT_EQ(b.size(), 2);
    // The first element received b as it was before the write, with two elements, and not a b that
    // contains itself.
    EXPECT_EQ(b.element(I(0)).size(), 2);

    CValue c = A({I(1), I(2), I(3)});
    EXPECT_TRUE(c.setElement(I(3), c));
    ASSERT_EQ(c.size(), 4);
    // The appended copy was taken before the append, so it has three elements while c now has
    // four.
    EXPECT_EQ(c.element(I(3)).size(), 3);

    CValue d = D({{"x", I(1)}});
    EXPECT_TRUE(d.setElement(S("self"), d));
    EXPECT_EQ(d.size(), 2);
    EXPECT_EQ(d.element(S("self")).size(), 1);
}

TEST_F(ValueTest, CopiesAreDeep) {
    CValue original = A({A({I(1)}), D({{"k", S("v")}})});
    CValue copy(original);
    // The writes go one level below the top, where a copy that shared its nested containers would
    // change the original too.
    copy.mutableElement(I(0))->setElement(I(0), I(99));
    copy.mutableElement(I(1))->setElement(S("k"), S("w"));
    copy.append(I(5));
    EXPECT_EQ(original.size(), 2);
    EXPECT_EQ(original.element(I(0)).element(I(0)).text(), "1");
    EXPECT_EQ(original.element(I(1)).element(S("k")).text(), "v");
    EXPECT_EQ(copy.element(I(0)).element(I(0)).text(), "99");

    CValue assigned = I(0);
    assigned = original;
    // Emptying the source afterwards shows that operator= copies as deeply as the copy constructor
    // does.
    original.clear();
    EXPECT_EQ(assigned.size(), 2);
}

TEST_F(ValueTest, CopyOfReferenceStaysReference) {
    CValue target = I(1);
    CValue ref(target, true);
    CValue copy(ref);
    // Binding to a reference binds to its final target, so no chain arises and the new one does
    // not depend on ref.
    CValue copyAsReference(ref, true);
    CValue moved(std::move(copy));
    for (CValue* r : {&moved, &copyAsReference}) {
        ASSERT_TRUE(r->isReference());
        EXPECT_EQ(&r->deref(), &target);
    }
    // A plain value that was moved from is left as none, not as a second reference to the target.
    EXPECT_TRUE(copy.isNone());
    moved.assign(I(7));
    EXPECT_EQ(target.text(), "7");
    EXPECT_EQ(CReference(target).type(), ValueType::Reference);
    EXPECT_EQ(CReference(target).typeCode(), 5);
}

// An index is cut to its integer part, so 1.7 reads element 1, and a bad one yields an error value
// and no diagnostic. When container and index are both errors, the container's message wins.
// Indexing a number or a string gives none instead of an error.
TEST_F(ValueTest, ArrayElementAccess) {
    CValue a = A({S("a"), S("b"), S("c")});
    EXPECT_EQ(a.element(I(2)).text(), "c");
    EXPECT_EQ(a.element(F(1.7)).text(), "b");
    for (const CValue& index : {I(3), I(-1), F(-0.5e10)}) {
        const CValue& e = a.element(index);
        EXPECT_EQ(e.type(), kErr) << index.text();
        EXPECT_EQ(e.text(), "Index bzw. Schluessel ausserhalb des gueltigen Bereiches");
    }
    EXPECT_EQ(a.element(A({})).text(), "Behaelter als Index/Schluessel verwendet.");
    EXPECT_EQ(a.element(E("im Index")).text(), "im Index");
    EXPECT_EQ(E("im Behaelter").element(E("im Index")).text(), "im Behaelter");
    EXPECT_TRUE(I(5).element(I(0)).isNone());
    EXPECT_TRUE(S("abc").element(I(0)).isNone());
    EXPECT_EQ(err(), "");

    // Where const access returns an error value, mutableElement returns null and puts that value
    // into the optional second argument. A successful call sets it back to null, so one variable
    // can serve several calls.
    const CValue* missing = nullptr;
    EXPECT_EQ(a.mutableElement(I(3), &missing), nullptr);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->text(), "Index bzw. Schluessel ausserhalb des gueltigen Bereiches");
    CValue* found = a.mutableElement(I(0), &missing);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(missing, nullptr);
    found->assign(S("z"));
    EXPECT_EQ(a.element(I(0)).text(), "z");
}

// Valid write positions run from 0 up to and including the size, where the value is appended.
// Everything beyond is refused with false, so an array never gets gaps.
TEST_F(ValueTest, ArrayElementWrites) {
    CValue a = A({I(0), I(1), I(2)});
    EXPECT_TRUE(a.setElement(I(3), I(3)));  // at the size: appends
    EXPECT_FALSE(a.setElement(I(5), I(5)));
    EXPECT_FALSE(a.setElement(I(-1), I(5)));
    EXPECT_FALSE(a.setElement(A({}), I(5)));
    EXPECT_TRUE(a.setElement(I(1), S("eins")));
    EXPECT_EQ(a.text(), "[4 Elements]");
    EXPECT_EQ(a.element(I(1)).text(), "eins");
    EXPECT_EQ(a.element(I(3)).text(), "3");

    // Later elements move down by one: 0, eins, 2, 3 becomes 0, 2, 3. A loop that removes while
    // counting upward would therefore skip elements.
    EXPECT_TRUE(a.removeElement(I(1)));
    EXPECT_EQ(a.size(), 3);
    EXPECT_EQ(a.element(I(1)).text(), "2");
    // For removal the size itself is no valid index, unlike for writing.
    EXPECT_FALSE(a.removeElement(I(3)));
    EXPECT_FALSE(a.removeElement(I(-1)));
    EXPECT_FALSE(a.removeElement(A({})));
    EXPECT_EQ(a.size(), 3);
    a.clear();
    EXPECT_EQ(a.size(), 0);
    EXPECT_TRUE(a.isArray());
    EXPECT_EQ(err(), "");
}

// The text "1" is not read as a number; like none it counts as index 0. The write therefore
// replaces "a" by "x", and removing "b" in fact removes that "x", which leaves "b". Each of the
// three calls reports one error and still goes through.
TEST_F(ValueTest, NonNumericArrayIndexIsReportedAndUsedAsZero) {
    CValue a = A({S("a"), S("b")});
    EXPECT_EQ(a.element(S("1")).text(), "a");
    EXPECT_TRUE(a.setElement(N(), S("x")));
    EXPECT_TRUE(a.removeElement(S("b")));
    EXPECT_EQ(a.size(), 1);
    EXPECT_EQ(a.element(I(0)).text(), "b");
    const char* line = "FEHLER: Nichtnumerischer Wert als Index fuer Array benutzt!\n";
    EXPECT_EQ(err(), std::string(line) + line + line);
    EXPECT_EQ(errorCount(), 3u);
}

// Keys are compared by their text form, so the integer 5 and the string "5" are one key while the
// float 5.0 is another, "5.000". A lookup that finds nothing gives none and must not insert the
// key.
TEST_F(ValueTest, DictionaryElements) {
    CValue d = CValue::dictionary();
    EXPECT_TRUE(d.setElement(I(5), S("fuenf")));
    EXPECT_EQ(d.element(S("5")).text(), "fuenf");
    EXPECT_TRUE(d.element(F(5.0)).isNone());  // the key 5.000
    EXPECT_TRUE(d.setElement(F(5.0), S("float")));
    EXPECT_EQ(d.keyAt(1).text(), "5.000");

    EXPECT_TRUE(d.element(S("fehlt")).isNone());
    EXPECT_EQ(d.size(), 2);  // reading did not create the key
    EXPECT_TRUE(d.setElement(S("5"), S("neu")));
    EXPECT_EQ(d.element(I(5)).text(), "neu");
    EXPECT_EQ(d.size(), 2);

    EXPECT_TRUE(d.setElement(S("5"), N()));  // none erases
    EXPECT_TRUE(d.element(I(5)).isNone());
    EXPECT_EQ(d.size(), 1);
    // Erasing a key that was never there still counts as success, whereas removeElement reports
    // false for it.
    EXPECT_TRUE(d.setElement(S("nie"), N()));
    EXPECT_EQ(d.size(), 1);
    EXPECT_FALSE(d.setElement(D({}), I(1)));

    EXPECT_TRUE(d.removeElement(F(5.0)));
    EXPECT_FALSE(d.removeElement(S("nie")));
    EXPECT_EQ(d.size(), 0);
    EXPECT_EQ(err(), "");
}

// Positions follow unsigned bytes, so capitals come before small letters and the Latin-1 letter
// comes last. Walking up and then down must give the same keys at the same positions.
TEST_F(ValueTest, KeyAtFollowsByteOrderInEitherDirection) {
    CValue d = D({{"b", I(1)}, {"a", I(2)}, {"\xE4", I(3)}, {"B", I(4)}, {"aa", I(5)}});
    const std::vector<std::string> order = {"B", "a", "aa", "b", "\xE4"};
    for (int64_t i = 0; i < 5; ++i) EXPECT_EQ(d.keyAt(i).text(), order[i]) << i;
    for (int64_t i = 4; i >= 0; --i) EXPECT_EQ(d.keyAt(i).text(), order[i]) << i;
    EXPECT_EQ(d.keyAt(2).type(), kStr);
    EXPECT_EQ(d.keyAt(0).text(), "B");
    // A new first key moves all others up by one, so position 3 changes from "b" to "aa", and
    // removing it brings "b" back. A position found before an insertion or removal must not be
    // reused after it.
    d.setElement(S("A"), I(6));
    EXPECT_EQ(d.keyAt(0).text(), "A");
    EXPECT_EQ(d.keyAt(3).text(), "aa");
    d.removeElement(S("A"));
    EXPECT_EQ(d.keyAt(3).text(), "b");
    EXPECT_TRUE(d.keyAt(5).isNone());
    EXPECT_TRUE(d.keyAt(-1).isNone());

    // An array answers with its index as an integer value. Positions out of range, and values that
    // are no containers, give none.
    CValue a = A({S("x"), S("y")});
    EXPECT_EQ(a.keyAt(1).type(), kInt);
    EXPECT_EQ(a.keyAt(1).text(), "1");
    EXPECT_TRUE(a.keyAt(2).isNone());
    EXPECT_TRUE(S("xy").keyAt(0).isNone());
}

// A string's size is its count of bytes, and a reference answers for its target. The -1 tells a
// value that has no size from an empty container or string with size 0.
TEST_F(ValueTest, Sizes) {
    CValue target = A({I(1), I(2)});
    const std::pair<CValue, int64_t> cases[] = {
        {S("Gr\xF6\xDF" "e"), 5}, {S(""), 0},       {A({}), 0},  {D({{"a", I(1)}}), 1},
        {I(12), -1},              {F(1.5), -1},     {N(), -1},   {E("x"), -1},
        {CValue(target, true), 2},
    };
    for (const auto& [value, size] : cases) EXPECT_EQ(value.size(), size) << value.text();
}

TEST_F(ValueTest, ContainerLimitWarnsWhenTheLimitIsReached) {
    settings().containerLimit = 16;
    const std::string warning = "Warnung: Ueberschreiten des Behaelterlimits!\n";
    CValue a = CValue::array();
    for (int i = 0; i < 15; ++i) a.append(I(i));
    // Fifteen elements are one short of the limit, so nothing may have been written yet.
    EXPECT_EQ(err(), "");
    a.append(I(15));
    EXPECT_EQ(err(), warning);
    // Only arriving at exactly 16 warns. The seventeenth element is past that point and is stored
    // silently, so growing an array gives one warning and not one for each element.
    a.append(I(16));
    a.setElement(I(3), I(0));  // overwriting an array element never warns
    EXPECT_EQ(err(), warning);
    EXPECT_EQ(a.size(), 17);  // the limit never refuses
    EXPECT_EQ(warningCount(), 1u);

    CValue d = CValue::dictionary();
    for (int i = 0; i < 16; ++i) d.setElement(I(i), I(i));
    EXPECT_EQ(err(), warning + warning);
    d.setElement(I(0), S("again"));  // overwrite at the limit warns again
    EXPECT_EQ(err(), warning + warning + warning);
    // Erasing brings the dictionary down to 15 entries, so the insertion after it reaches 16 once
    // more and gives the fourth warning.
    d.setElement(I(0), N());  // erasing does not
    d.setElement(I(20), I(0));  // back at 16 by insertion
    EXPECT_EQ(err(), warning + warning + warning + warning);

    CValArray list;
    for (int i = 0; i < 16; ++i) list.appendLine("x");
    // Four warnings came from above, one for the array and three for the dictionary; the output
    // list adds the fifth because it obeys the same limit.
    EXPECT_EQ(warningCount(), 5u);
}

TEST_F(ValueTest, SwapExchangesContents) {
    CValue a = A({I(1), I(2)});
    CValue d = D({{"k", S("v")}});
    EXPECT_TRUE(a.swap(d));
    // Contents change sides together with their type, which is allowed here because neither value
    // is locked.
    EXPECT_TRUE(a.isDictionary());
    EXPECT_EQ(a.element(S("k")).text(), "v");
    EXPECT_EQ(d.size(), 2);

    CValue n = I(7);
    EXPECT_TRUE(n.swap(d));
    EXPECT_EQ(n.size(), 2);
    EXPECT_EQ(d.text(), "7");

    CValue x = S("x");
    CValue ref(x, true);
    CValue y = F(2.5);
    // Swapping through a reference exchanges the target's contents; ref itself stays bound to x.
    EXPECT_TRUE(ref.swap(y));
    EXPECT_EQ(x.text(), "2.500");
    EXPECT_EQ(y.text(), "x");
    EXPECT_TRUE(ref.isReference());

    CValue sorted = A({I(3), I(1)});
    // mutableItems gives direct access to the stored elements, so exchanging two of them reorders
    // the array in place without copying it.
    std::vector<CValue>& items = *sorted.mutableItems();
    EXPECT_TRUE(items[0].swap(items[1]));
    EXPECT_EQ(sorted.element(I(0)).text(), "1");
}

TEST_F(ValueTest, OutputListCollectsLinesAndDiagnostics) {
    CValArray list;
    EXPECT_FALSE(list.changed());
    EXPECT_TRUE(list.typeLocked());
    EXPECT_EQ(list.type(), kArr);
    list.appendLine("ARBEITE");
    EXPECT_TRUE(list.changed());
    list.setChanged(false);
    // A diagnostic reported to a list becomes a line of its own, written as a comment with "; " in
    // front and a line end behind, while appendLine stores the text as given. Both set the changed
    // flag, which stays set until someone resets it.
    report(&list, "Warnung: Einheit hungert");
    EXPECT_TRUE(list.changed());
    ASSERT_EQ(list.lineCount(), 2u);
    EXPECT_EQ(list.lines()[0].text(), "ARBEITE");
    EXPECT_EQ(list.lines()[1].type(), kStr);
    EXPECT_EQ(list.lines()[1].text(), "; Warnung: Einheit hungert\n");

    CValArray copy(list);
    EXPECT_TRUE(copy.typeLocked());
    EXPECT_TRUE(copy.changed());
    EXPECT_EQ(copy.lineCount(), 2u);
    CValArray moved(std::move(copy));
    EXPECT_EQ(moved.lineCount(), 2u);
    // A list that was moved from stays an empty array and does not turn into none as a plain value
    // does, so it can still be used as a list.
    EXPECT_TRUE(copy.isArray());
    EXPECT_EQ(copy.lineCount(), 0u);
    list.clearLines();
    EXPECT_EQ(list.lineCount(), 0u);
    EXPECT_EQ(moved.lineCount(), 2u);
}

TEST_F(ValueTest, SharedNoneIsNone) {
    EXPECT_TRUE(CValue::noneValue().isNone());
    // The addresses are compared because lookups without a result return one shared object. It
    // does not belong to the temporary container, so the reference stays valid after that is gone.
    EXPECT_EQ(&I(5).element(I(0)), &CValue::noneValue());
    EXPECT_EQ(&D({}).element(S("x")), &CValue::noneValue());
}

}  // namespace
}  // namespace tavelin
