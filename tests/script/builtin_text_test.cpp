// The text built-ins through the evaluator: length, substr, case
// conversion of Latin-1 letters, name comparison, flatten, isnothing and
// typeof.
#include "builtin_test_support.h"

namespace tavelin::testing {
namespace {

using T = ValueType;

// Checks the text built-ins on values of different types, through tables of expressions run by the
// evaluator. On top of the base fixture each test finds two local variables: $d, a dictionary with
// the one key x, and $r, a reference to an integer. They serve the questions about a value's type,
// while the other tests use literals only.
class BuiltinText : public BuiltinTest {
  protected:
    // The base class clears locals_, so its SetUp has to run before the variables are entered.
    void SetUp() override {
        BuiltinTest::SetUp();
        CValue d(T::Dictionary);
        d.setElement(CValue("x"), CValue::integer(1));
        locals_["$d"] = d;
        target_ = CValue::integer(9);
        locals_["$r"] = CReference(target_);
    }
    // A member rather than a local of SetUp, so that it is still alive when a test body evaluates
    // $r.
    CValue target_;
};

// Numbers and containers are measured by their text form: 2.5 is 2.500 with 5 characters, an array
// of three is [3 Elements] with 12. A zero byte counts as a character. A negative start counts
// from the end (-2 of 6 is position 4) and stops at the beginning when it reaches too far.
TEST_F(BuiltinText, LengthAndSubstrWorkOnTheTextForm) {
    const Case cases[] = {
        {"length([1,2,3])", ok(T::Integer, "12")},
        {"length(42)", ok(T::Integer, "2")},
        {"length(2.5)", ok(T::Integer, "5")},
        {"length('')", ok(T::Integer, "0")},
        {"length($unset)", ok(T::Integer, "0")},
        {"length('\\0ab')", ok(T::Integer, "3")},
        {"substr('abcdef',-2,5)", ok(T::String, "ef")},
        {"substr('abcdef',2,-1)", ok(T::String, "cdef")},
        {"substr('abc',3,1)", ok(T::String, "")},
        {"substr('abcdef',-10,2)", ok(T::String, "ab")},
        {"substr('abcdef',1,0)", ok(T::String, "")},
        {"substr('abcdef',2,-10)", ok(T::String, "")},
        {"substr('abcdef',4,100)", ok(T::String, "ef")},
        {"substr(12345,1,2)", ok(T::String, "23")},
    };
    expectAll(cases);
}

// Script escapes are decimal, so \196 is 0xC4 and becomes 0xE4. 0xDF and the division sign 0xF7
// must stay as they are, although they lie among the letters. The expected literal is split after
// \xDF because a following e would be read as part of the hex escape.
TEST_F(BuiltinText, CaseConversionCoversLatin1Letters) {
    const Case cases[] = {
        {"tolower('\\196RGER Stra\\223e')", ok(T::String,
                                               "\xE4rger stra\xDF"
                                               "e")},
        {"toupper('\\228\\246\\252x\\223')", ok(T::String, "\xC4\xD6\xDCX\xDF")},
        {"toupper('a1-\\247')", ok(T::String, "A1-\xF7")},
        {"tolower(12)", ok(T::String, "12")},
    };
    expectAll(cases);
}

// Both functions ignore case, blanks or tildes and spelled-out umlauts: H\246hle equals Hoehle,
// and sharp s flattens to ss.
TEST_F(BuiltinText, NamesAreComparedAndFlattenedAsGameNames) {
    const Case cases[] = {
        {"equals('Hoehle','H\\246hle')", ok(T::Integer, "1")},
        {"equals('a~b','AB')", ok(T::Integer, "1")},
        {"equals('ab','abc')", ok(T::Integer, "0")},
        {"flatten('Gro\\223e Burg')", ok(T::String, "grosseburg")},
        {"flatten('K\\214nig~der~Berge')", ok(T::String, "koenigderberge")},
    };
    expectAll(cases);
}

// Only a missing value is nothing; 0 and the empty text are values. typeof does not follow a
// reference: $r gives 5, not the 2 of the integer behind it.
TEST_F(BuiltinText, TypeQuestionsLookAtTheValueItself) {
    const Case cases[] = {
        {"isnothing($unset)", ok(T::Integer, "1")},  {"isnothing($d['y'])", ok(T::Integer, "1")},
        {"isnothing($d['x'])", ok(T::Integer, "0")}, {"isnothing('')", ok(T::Integer, "0")},
        {"isnothing(0)", ok(T::Integer, "0")},       {"typeof($unset)", ok(T::Integer, "0")},
        {"typeof(1)", ok(T::Integer, "2")},          {"typeof(1.5)", ok(T::Integer, "3")},
        {"typeof('1')", ok(T::Integer, "4")},        {"typeof($r)", ok(T::Integer, "5")},
        {"typeof([1])", ok(T::Integer, "6")},        {"typeof($d)", ok(T::Integer, "7")},
    };
    expectAll(cases);
}

}  // namespace
}  // namespace tavelin::testing
