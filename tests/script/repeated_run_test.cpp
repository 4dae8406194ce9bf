// Statements and calls run again and again: the first run of a word parses
// it, later runs take shorter ways (integer sums without values, assignments
// straight into their variable, a small function's #return without the
// statement loop, a call site that remembers its function, a loop of
// assignments without the statement loop, a sum with one small function's
// result without the evaluator). Every run must give what the first gave,
// and what the general way gives under a debugger: values, error texts, the
// statement count, and the calls must see functions and constants defined
// in between.
#include <gtest/gtest.h>

#include "output/diagnostics.h"
#include "script/function_registry.h"
#include "script/run_context.h"
#include "script/run_limit.h"
#include "script/script_debugger_hooks.h"
#include "script_test_support.h"

namespace tavelin {
namespace {

struct Case {
    const char* expression;
    const char* value;  // the text line of $r on every pass
    // The report of a failing expression: written on the first pass, its
    // repeats counted in one line when the run ends.
    const char* error = nullptr;
};

// The line that ends a run in which `error` ("; <text>") was reported
// `times` times.
std::string repeatsLine(const std::string& error, int times) {
    const std::string repeats =
        times == 2 ? "ein weiteres Mal" : std::to_string(times - 1) + " weitere Male";
    return "; Der Fehler '" + error.substr(2) + "' trat noch " + repeats +
           " auf (nicht einzeln ausgegeben).";
}

class RepeatedRunTest : public testing::ScriptTest, public ::testing::WithParamInterface<Case> {};

// Three passes of "$r=<expression>" and a text line "$r"; the passes after
// the first take the short ways where they can.
TEST_P(RepeatedRunTest, EveryPassGivesWhatTheFirstGave) {
    const std::string body = std::string("$a=2147483647: $b=1: $z=0: $t='ab': $r=0: $n=0\n") +
                             "#while $n<3\n{\n$r=" + GetParam().expression +
                             "\n$r\n$n=$n+1\n}";
    const std::string line = GetParam().value;
    const std::string passes = line + "\n" + line + "\n" + line;
    const char* error = GetParam().error;
    EXPECT_EQ(runMain(body),
              error ? std::string(error) + "\n" + passes + "\n" + repeatsLine(error, 3) : passes)
        << GetParam().expression;
}

INSTANTIATE_TEST_SUITE_P(
    Integers, RepeatedRunTest,
    ::testing::Values(Case{"$a+$b", "-2147483648 "}, Case{"$a*$a", "1 "},
                      Case{"0-$a-$b-$b", "2147483647 "}, Case{"-7%3+$b*-7/2", "-4 "},
                      Case{"$a<$b", "0 "}, Case{"$b<=$b&&$a!=0", "1 "},
                      Case{"$b*1000000*1000000", "-727379968 "}, Case{"$t+$b", "ab1 "}));

INSTANTIATE_TEST_SUITE_P(
    Errors, RepeatedRunTest,
    ::testing::Values(
        Case{"$b/$z", "0 ", "; t(6) : FEHLER: Ausdruck ungueltig '$r=$b/$z': Division durch Null."},
        Case{"$b%$z", "0 ", "; t(6) : FEHLER: Ausdruck ungueltig '$r=$b%$z': Division durch Null."},
        // The integer route leaves the smallest number divided by -1 to the
        // general one, which refuses it.
        Case{"(0-$a-$b)/($z-$b)", "0 ",
             "; t(6) : FEHLER: Ausdruck ungueltig '$r=(0-$a-$b)/($z-$b)': Division durch Null."},
        // A value that is an error value is reported; the target keeps its value.
        Case{"$b+$t", "0 ",
             "; t(6) : FEHLER: Ausdruck ungueltig '$r=$b+$t': String kann nicht in numerischen "
             "Wert gewandelt werden."}));

TEST_F(RepeatedRunTest, AssigningANumberToAContainerFailsOnEveryPass) {
    const std::string error =
        "; t(4) : FEHLER: Ausdruck ungueltig '$a=$n': Inkompatible Typen in Zuweisung.";
    EXPECT_EQ(runMain("#array $a: $n=0\n#while $n<2 { $a=$n: $n=$n+1 }\n$n"),
              error + "\n2 \n" + repeatsLine(error, 2));
}

TEST_F(RepeatedRunTest, ASmallFunctionCountsOneStatementAndLeavesNoPosition) {
    ASSERT_TRUE(load("#func sq $x\n{\n#return $x*$x\n}\n"));
    for (int call = 0; call < 3; ++call) {
        const uint64_t before = statementCount();
        CValue result;
        ASSERT_TRUE(callFunction("sq", {CValue(int32_t{7})}, result));
        EXPECT_EQ(result.text(), "49");
        EXPECT_EQ(statementCount() - before, 1u) << "call " << call;
        // Called from the program, not from a script: no statement runs now.
        EXPECT_EQ(currentScriptPosition().file, "");
    }
    CValue refused;
    EXPECT_FALSE(callFunction("sq", {CValue(int32_t{1}), CValue(int32_t{2})}, refused));
    EXPECT_EQ(refused.str(), "Ueberzaehliges Argument '2' fuer Funktion 'sq'!");
}

TEST_F(RepeatedRunTest, ACallSiteSeesRedefinitionsAndNewConstants) {
    ASSERT_TRUE(load("#func sq $x\n{\n#return $x*$x\n}\n"
                     "#proc Main\n{\n$i=0\n#while $i<2 { $r=sq(3): $r: $i=$i+1 }\n}\n"));
    EXPECT_EQ(runProcedure(), "9 \n9 ");
    ASSERT_TRUE(load("#func sq $x\n{\n#return $x+1\n}\n", "t2"));
    EXPECT_EQ(runProcedure(), "4 \n4 ");
    // A constant of the name comes before the function.
    ASSERT_TRUE(load("#const sq 11\n", "t3"));
    EXPECT_EQ(runProcedure(), "11 \n11 ");
}

TEST_F(RepeatedRunTest, RecursionThroughOneCallSite) {
    EXPECT_EQ(runMain("$r=sum(4)+sum(2)\n$r",
                      "#func sum $n\n{\n#if $n<1 { #return 0 }\n#return $n+sum($n-1)\n}\n"),
              "13 ");
}

// Counts the statements a debugger is asked about.
class CountingDebugger : public ScriptDebugger {
public:
    void beforeStatement(RunContext&) override { ++statements; }
    void setTraceState(int) override {}
    void callReturned(const RunContext&) override {}
    int statements = 0;
};

TEST_F(RepeatedRunTest, ADebuggerSeesEveryStatementTheCounterCounts) {
    const std::string script =
        "#func sq $x\n{\n#return $x*$x\n}\n"
        "#proc Main\n{\n$i=0: $s=0\n#while $i<3 { $s=$s+sq($i): $i=$i+1 }\n$s\n}\n";
    ASSERT_TRUE(load(script));
    EXPECT_EQ(runProcedure(), "5 ");  // parses every word
    uint64_t before = statementCount();
    EXPECT_EQ(runProcedure(), "5 ");
    const uint64_t counted = statementCount() - before;
    CountingDebugger debugger;
    setScriptDebugger(&debugger);
    before = statementCount();
    EXPECT_EQ(runProcedure(), "5 ");
    setScriptDebugger(nullptr);
    EXPECT_EQ(statementCount() - before, counted);
    EXPECT_EQ(static_cast<uint64_t>(debugger.statements), counted);
    EXPECT_EQ(counted, 13u);  // 2 + #while + 3 passes of 2 + 3 calls of 1 + the text line
}


CountingDebugger* attached = nullptr;

// A built-in that installs the debugger `attached` while a loop runs.
CValue attach(Evaluator&, std::vector<CValue>&) {
    setScriptDebugger(attached);
    return CValue(int32_t{0});
}

constexpr BuiltinFunction kAttach[] = {{"attach", 1, false, attach}};

// A debugger installed by a statement of a loop that takes the short way
// is asked about every statement after that one.
TEST_F(RepeatedRunTest, ADebuggerInstalledInALoopSeesTheRestOfIt) {
    registerBuiltins(kAttach, std::size(kAttach));
    ASSERT_TRUE(load(
        "#proc Main\n{\n$i=0: $s=0\n#while $i<4 { $s=$s+attach($i-2): $i=$i+1 }\n$s\n}\n"));
    CountingDebugger debugger;
    EXPECT_EQ(runProcedure(), "0 ");  // parses every word
    attached = nullptr;
    EXPECT_EQ(runProcedure(), "0 ");
    attached = &debugger;
    EXPECT_EQ(runProcedure(), "0 ");
    setScriptDebugger(nullptr);
    clearBuiltins();
    // After the first call: $i=$i+1, three passes of two, the text line.
    EXPECT_EQ(debugger.statements, 8);
}

// The functions and the start of the loops below.
constexpr const char* kFunctions =
    "#func sq $x\n{\n#return $x*$x\n}\n"
    "#func two $x $y\n{\n#return $x*10+$y\n}\n"
    "#func half $x\n{\n$y=$x/2\n#return $y\n}\n"
    "#func glued $x\n{\n#return 'g'+$x\n}\n"
    "#proc pr $x\n{\n}\n"
    "#const k 5\n#func k $x\n{\n#return 1\n}\n";
constexpr const char* kStart = "$i=0: $s=1: $z=0: $t='ab': $f=0\n#array $a\n#while $i<3\n{\n";

struct Loop {
    const char* body;    // the statements of the loop, "$i=$i+1" among them
    std::string output;  // the procedure's output, "$s" and "$f" written after the loop
};

// The report of the loop's first statement, failing on each of its three
// passes, around the procedure's `output`: the first report, and the count
// of the two repeats when the run ends. `failure` is the statement and the
// message, "<statement>': <message>".
std::string threeErrors(const std::string& failure, const std::string& output) {
    const std::string line = "; t(32) : FEHLER: Ausdruck ungueltig '" + failure;
    return line + "\n" + output + "\n" + repeatsLine(line, 3);
}

class PreparedLoopTest : public testing::ScriptTest, public ::testing::WithParamInterface<Loop> {
protected:
    // Runs Main and gives its output; `counted` receives its statements.
    std::string run(uint64_t& counted) {
        const uint64_t before = statementCount();
        std::string output = runProcedure();
        counted = statementCount() - before;
        return output;
    }
};

// A loop of assignments takes the short way on every pass after the first,
// a statement with one call of a small function too; with a debugger
// installed every statement takes the general way. Both must give the same
// output, diagnostics and statement count, so the short way must have left
// to the general one before the call counted whenever it could not finish.
TEST_P(PreparedLoopTest, GivesWhatTheGeneralWayGives) {
    ASSERT_TRUE(load(std::string(kFunctions) + "#proc Main\n{\n" + kStart + GetParam().body +
                     "\n}\n$s\n$f\n}\n"));
    uint64_t first = 0, prepared = 0, general = 0;
    EXPECT_EQ(run(first), GetParam().output) << GetParam().body;
    EXPECT_EQ(run(prepared), GetParam().output) << GetParam().body;
    CountingDebugger debugger;
    setScriptDebugger(&debugger);
    const std::string seen = run(general);
    setScriptDebugger(nullptr);
    EXPECT_EQ(seen, GetParam().output) << GetParam().body;
    EXPECT_EQ(prepared, first) << GetParam().body;
    EXPECT_EQ(prepared, general) << GetParam().body;
    EXPECT_EQ(static_cast<uint64_t>(debugger.statements), general);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, PreparedLoopTest,
    ::testing::Values(
        Loop{"$s=$s+sq($i): $i=$i+1", "6 \n0 "},
        Loop{"$i=$i+1: $s=sq($i)*2-$s", "11 \n0 "},
        Loop{"$s=$s*10+two(1,$i%2)/$s: $i=$i+1", "2000 \n0 "},
        // Each of these is known only once the call's value is: the short
        // way must leave before the call counts, the general one calls once.
        Loop{"$s=$s/sq($z): $i=$i+1",
             threeErrors("$s=$s/sq($z)': Division durch Null.",
                         "1 \n0 ")},
        Loop{"$s=sq($i)+$t: $i=$i+1",
             threeErrors("$s=sq($i)+$t': String kann nicht in numerischen Wert gewandelt "
                         "werden.",
                         "1 \n0 ")},
        Loop{"$s=$t+sq($i): $i=$i+1", "ab4 \n0 "},
        Loop{"$a=$s+sq($i): $i=$i+1",
             threeErrors("$a=$s+sq($i)': Inkompatible Typen in Zuweisung.",
                         "1 \n0 ")},
        // Refused calls, bodies that are more than one #return, no script
        // function, a constant of the function's name.
        Loop{"$s=$s+sq($i,1): $i=$i+1",
             threeErrors("$s=$s+sq($i,1)': Ueberzaehliges Argument '1' fuer Funktion 'sq'!",
                         "1 \n0 ")},
        Loop{"$s=$s+pr($i): $i=$i+1",
             threeErrors("$s=$s+pr($i)': Die Prozedur '#proc pr' kann nicht als Funktion "
                         "aufgerufen werden!",
                         "1 \n0 ")},
        Loop{"$s=$s+half($i): $i=$i+1", "2 \n0 "},
        Loop{"$s=$t+glued($i): $i=$i+1", "abg2 \n0 "},
        Loop{"$s=$s+abs(0-$i): $i=$i+1",
             threeErrors("$s=$s+abs(0-$i)': Unbekannte Funktion: abs",
                         "1 \n0 ")},
        Loop{"$s=$s+k($i): $i=$i+1", "16 \n0 "},
        // The same function the short way and the general way by turns.
        Loop{"$s=$s+sq($i): $f=sq(1.5)*4: $i=$i+1", "6 \n9 "}));

}  // namespace
}  // namespace tavelin
