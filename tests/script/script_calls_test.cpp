// Calls: refused function calls, results, reference write-back into
// variables and into meta-command texts, variadic procedures, argument
// count warnings, the call stack, recursion limits and hook calls.
#include <gtest/gtest.h>

#include "output/output.h"
#include "output/output_channel.h"
#include "output/settings.h"
#include "script/definition_registry.h"
#include "script/function_registry.h"
#include "script/run_limit.h"
#include "script/statement_executor.h"
#include "script_test_support.h"

namespace tavelin {
namespace {

const char* kLibrary =
    "#array $g\n"
    "#var $count\n"
    "#func f $a $b\n{\n#return $a+$b\n}\n"
    "#func none\n{\nX\n}\n"
    "#func five\n{\n$RETURN=5\n}\n"
    "#func bump\n{\n$count=$count+1\n#return $count\n}\n"
    "#proc inc &$n\n{\n$n=$n+1\n}\n"
    "#proc exclaim &$s\n{\n$s=$s+'!'\n}\n"
    "#proc p $a ...\n{\nARG.SIZE ARG[0] ARG[4]\n}\n"
    "#proc two $a $b\n{\n$a $b\n}\n"
    "#proc setall &...\n{\nARG[0]=7: ARG[1]='acht'\n}\n"
    "#func deep $n\n{\n#return deep($n+1)\n}\n"
    "#proc rec\n{\n#call rec\n}\n"
    "#func top\n{\n#return stacktop()\n}\n";

// The builtin adds no stack entry of its own: called from top, it finds "#func top" as the last
// one. back() needs a non-empty stack, so stacktop may run only while a definition is being
// executed.
const BuiltinFunction kStackTop[] = {
    {"stacktop", 0, false,
     [](Evaluator&, std::vector<CValue>&) { return CValue(callStack().back()); }},
};

// output is the whole joined text of Main, so a word keeps the blank written after it, as in "3 ",
// while a diagnostic begins with "; " and ends without a blank.
struct Case {
    const char* body;
    const char* output;
};

class ScriptCallsTest : public testing::ScriptTest, public ::testing::WithParamInterface<Case> {
protected:
    // The base resets the engine first; clearing before registering then leaves stacktop as the
    // sole builtin.
    void SetUp() override {
        ScriptTest::SetUp();
        clearBuiltins();
        registerBuiltins(kStackTop, std::size(kStackTop));
    }
    void TearDown() override {
        clearBuiltins();
        ScriptTest::TearDown();
    }
};

TEST_P(ScriptCallsTest, Runs) {
    // The body is added to the failure message because Case has no printer, and gtest would
    // otherwise show the parameter as raw bytes.
    EXPECT_EQ(runMain(GetParam().body, kLibrary), GetParam().output) << GetParam().body;
}

// Arguments are evaluated even when the call is refused: after $count=0, "#call nosuch bump()"
// reports its error and still leaves 1. A reference reaches an element too, so $a=[1,2] ends with
// 3 in $a[1]; the literal 5 is accepted without a message. ARG includes the named parameter, hence
// size 5 for five arguments to p. A missing argument fails a function call but only warns for a
// procedure, which then sees 0. The result of none is neither below 1 nor at least 1. Runaway rec
// reports once, not once per level.
INSTANTIATE_TEST_SUITE_P(
    Calls, ScriptCallsTest,
    ::testing::Values(
        Case{"f(1,2)", "3 "},
        Case{"f(1)",
             "; t(54) : FEHLER: Ausdruck ungueltig 'f(1)': Zu wenig Argumente fuer Funktion 'f'!"},
        Case{"f(1,2,3)",
             "; t(54) : FEHLER: Ausdruck ungueltig 'f(1,2,3)': Ueberzaehliges Argument '3' fuer "
             "Funktion 'f'!"},
        Case{"$r=none()\n#message 'lt='+($r<1)+' ge='+($r>=1)", "X \n; lt=0 ge=0"},
        Case{"five()", "5 "},
        Case{"inc(1)",
             "; t(54) : FEHLER: Ausdruck ungueltig 'inc(1)': Die Prozedur '#proc inc' kann nicht "
             "als Funktion aufgerufen werden!"},
        Case{"$x=1\n#call inc $x\n#call inc $x\n$x", "3 "},
        Case{"#call inc 5", ""},
        Case{"$a=[1,2]\n#call inc $a[1]\n$a[1]", "3 "},
        Case{"$s='a'\n#call exclaim $s\n$s", "a! "},
        Case{"#call p 1 2 3 4 5", "5 1 5 "},
        Case{"#call two",
             "; t(54) : Warnung: Zu wenig Argumente fuer Prozedur 'two'!\n0 0 "},
        Case{"#call two 1 2 3",
             "; t(54) : Warnung: Ueberzaehliges Argument '3' fuer Prozedur 'two'!\n1 2 "},
        Case{"$x=0: $y=0\n#call setall $x $y\n$x $y", "7 acht "},
        Case{"$count=0\n#call f bump()\n$count",
             "; t(55) : FEHLER: Funktion '#func f' kann nicht mit #call aufgerufen werden!\n1 "},
        Case{"$count=0\n#call nosuch bump()\n$count", "; t(55) : FEHLER: Unbekannte Prozedur 'nosuch'!\n1 "},
        Case{"#call inc $nope",
             "; t(54) : FEHLER: Unbekannte Variable '$nope'!"},
        Case{"$n='inc': $x=1\n#call $n $x\n$x", "2 "},
        Case{"top()", "#func top "},
        Case{"#call rec", "; t(46) : FEHLER: Ueberlauf der Rekursionstiefe."}));

// #return, #break and #continue leave nested blocks and loops at once; the
// caller goes on where it was, and values keep the order of evaluation.
const char* kFlow =
    "#var $t\n"
    "#func find $n\n{\n$i=0\n#while 1 {\n$i=$i+1\n#if $i==$n { #if 1 { #return $i*10 } }\n}\n"
    "#return -1\n}\n"
    "#func pick $c\n{\n#if $c { #return 'ja' } else { #return 'nein' }\nX\n}\n"
    "#func loops\n{\n$k=0\n#while $k<5 {\n$k=$k+1\n#if $k<3 { #continue }\n#return $k\n}\n}\n"
    "#func late\n{\n$t='b'\n#return 'x'\n}\n"
    "#proc leave\n{\n#while 1 {\n#return\n}\nX\n}\n";

class ControlFlowTest : public testing::ScriptTest, public ::testing::WithParamInterface<Case> {};

TEST_P(ControlFlowTest, Runs) {
    EXPECT_EQ(runMain(GetParam().body, kFlow), GetParam().output) << GetParam().body;
    // A #return out of a loop or a nested #if must still take its entry off the stack; a leftover
    // entry would not show in the output compared above.
    EXPECT_TRUE(callStack().empty());
}

// find(3) counts $i up to 3 and returns 3*10 from inside the loop and two #if blocks. loops skips
// 1 and 2 with #continue and returns 3, both times, since $k starts at 0 again. An assignment
// inside an expression yields its value, so ($a=5)+1 puts 6 into $b.
INSTANTIATE_TEST_SUITE_P(
    Unwinding, ControlFlowTest,
    ::testing::Values(Case{"find(3) find(2)", "30 20 "}, Case{"pick(1) pick(0)", "ja nein "},
                      Case{"loops() loops()", "3 3 "}, Case{"#call leave\nNACH", "NACH "},
                      // The left operand is read before the call changes it.
                      Case{"$t='a'\n$u=$t+late()\n$u $t", "ax b "},
                      // Only the whole word's value may go unused.
                      Case{"$b=($a=5)+1\n$a $b", "5 6 "}, Case{"$s='ab'\n$s=$s+$s\n$s", "abab "}));

// A function's local map is kept for its next call: each call still starts
// with only its arguments, whatever the call before it left behind, and a
// recursive call gets a map of its own.
const char* kFrames =
    "#func fib $n\n{\n#if $n<2 { #return $n }\n#return fib($n-1)+fib($n-2)\n}\n"
    "#func mark $x\n{\n#if $x { $seen=1 }\n#return $seen==1\n}\n"
    "#func grow $x\n{\n$x=[$x,$x]\n#return $x.size+$x[0]\n}\n"
    "#func twice $x\n{\n#return $x+$x\n}\n";

class KeptFrameTest : public testing::ScriptTest, public ::testing::WithParamInterface<Case> {};

TEST_P(KeptFrameTest, Runs) {
    EXPECT_EQ(runMain(GetParam().body, kFrames), GetParam().output) << GetParam().body;
}

// If $seen survived mark(1), the following mark(0) would give 1. grow(5) turns its parameter into
// [5,5] and returns size 2 plus 5. fib needs its own $n again for the second operand, after the
// first recursive call has come back.
INSTANTIATE_TEST_SUITE_P(
    Frames, KeptFrameTest,
    ::testing::Values(Case{"fib(10) fib(1) fib(10)", "55 1 55 "},
                      Case{"mark(0) mark(1) mark(0)", "0 1 0 "},
                      Case{"grow(1) grow(5) twice(3) twice('a')", "3 7 6 aa "},
                      Case{"twice(twice(twice(1)))", "8 "}));

// Every level of the recursion fails with the same text: it is written
// once, and its repeats are counted in one line when the run ends.
TEST_F(ScriptCallsTest, RunawayFunctionRecursionFailsWithoutCrashing) {
    std::string out = runMain("deep(0)\nNACH", kLibrary);
    const std::string level =
        "t(42) : FEHLER: Ausdruck ungueltig 'deep($n+1)': Ueberlauf der Rekursionstiefe.";
    EXPECT_EQ(out, "; " + level +
                       "\n; t(54) : FEHLER: Ausdruck ungueltig 'deep(0)': Ueberlauf der "
                       "Rekursionstiefe.\nNACH \n; Der Fehler '" +
                       level + "' trat noch " + std::to_string(kMaxScriptCallDepth - 2) +
                       " weitere Male auf (nicht einzeln ausgegeben).");
    EXPECT_TRUE(callStack().empty());
}

// A recursion with a loop at every level: the call refused at the depth
// limit ends the loop it stands in, and so every loop above it. Without
// that, a loop whose assignment keeps failing never ends, and two passes at
// each of the 250 levels make 2^250 calls. The run-time limit (one
// millisecond per statement) only guards against a relapse.
TEST_F(ScriptCallsTest, ARecursionRefusedAtTheDepthLimitEndsTheLoopsOnItsWay) {
    struct Recursion {
        const char* library;
        const char* body;
        const char* output;
    };
    const Recursion cases[] = {
        {"#func f $n\n{\n$i=0\n#while $i<1 { $i=$i+f($n+1) }\n#return $n\n}\n", "f(1)",
         "; t(4) : FEHLER: Ausdruck ungueltig '$i=$i+f($n+1)': Ueberlauf der Rekursionstiefe.\n1 "},
        {"#proc p $n\n{\n$i=0\n#while $i<2 { #call p $n+1\n$i=$i+1 }\n}\n", "#call p 1\nNACH",
         "; t(4) : FEHLER: Ueberlauf der Rekursionstiefe.\nNACH "},
    };
    setRunLimitClock([] { return static_cast<int64_t>(statementCount()); });
    settings().runtimeLimit = 10;
    for (const Recursion& c : cases) {
        resetScriptEngine();
        resetRunLimit();
        std::string out;
        EXPECT_NO_THROW(out = runMain(c.body, c.library)) << c.body;
        EXPECT_EQ(out, c.output) << c.body;
        EXPECT_TRUE(callStack().empty());
    }
    settings().runtimeLimit.reset();
    setRunLimitClock(nullptr);
}

TEST_F(ScriptCallsTest, ProgramCallsOfFunctionsAndProcedures) {
    ASSERT_TRUE(load(kLibrary));
    CValue result;
    EXPECT_FALSE(callFunction("nosuch", {}, result));
    EXPECT_TRUE(result.isNone());
    EXPECT_TRUE(callFunction("f", {CValue::integer(2), CValue::integer(3)}, result));
    EXPECT_EQ(result.text(), "5");
    // On failure the result can carry the error text, as here, or stay none, as for the unknown
    // name above, so a caller has to check the return value first.
    EXPECT_FALSE(callFunction("inc", {}, result));
    EXPECT_EQ(result.text(), "Die Prozedur '#proc inc' kann nicht als Funktion aufgerufen werden!");
    CValArray out;
    EXPECT_FALSE(callProcedure("nosuch", &out));
    EXPECT_TRUE(callProcedure("two", &out));  // a hook runs with its parameters undefined
    // Both procedure calls share this list, so the comparison also shows that the unknown name
    // wrote nothing. Unlike "#call two", no 0 is filled in, and the error on $a does not keep $b
    // from being evaluated.
    EXPECT_EQ(testing::joinLines(out),
              "; t(34) : FEHLER: Unbekannte Variable '$a'!\n"
              "; t(34) : FEHLER: Unbekannte Variable '$b'!");
}

TEST_F(ScriptCallsTest, ChannelFilterCallsAScriptFunction) {
    ASSERT_TRUE(load("#func Filter $l\n{\n#return '<'+$l\n}\n"));
    ChannelCapture capture("tavelin");
    setFilter("tavelin", "Filter");
    // "de" has no line end yet, so it is held back and only the first line comes through.
    writeChannel("tavelin", "abc\nde");
    EXPECT_EQ(capture.text(), "<abc\n");
    // Removing the filter releases the held rest, and that still passes through Filter, hence
    // "<de".
    setFilter("tavelin", "");
    EXPECT_EQ(capture.text(), "<abc\n<de");
}

}  // namespace
}  // namespace tavelin
