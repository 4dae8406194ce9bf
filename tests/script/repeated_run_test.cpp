// Statements and calls run again and again: the first run of a word parses
// it, later runs take shorter ways (integer sums without values, assignments
// straight into their variable, a small function's #return without the
// statement loop, a call site that remembers its function). Every run must
// give what the first gave: values, error texts, the statement count, and
// the calls must see functions and constants defined in between.
#include <gtest/gtest.h>

#include "output/diagnostics.h"
#include "script/run_context.h"
#include "script/run_limit.h"
#include "script/script_debugger_hooks.h"
#include "script_test_support.h"

namespace tavelin {
namespace {

struct Case {
    const char* expression;
    const char* value;  // the text line of $r on every pass
};

class RepeatedRunTest : public testing::ScriptTest, public ::testing::WithParamInterface<Case> {};

// Three passes of "$r=<expression>" and a text line "$r"; the passes after
// the first take the short ways where they can.
TEST_P(RepeatedRunTest, EveryPassGivesWhatTheFirstGave) {
    const std::string body = std::string("$a=2147483647: $b=1: $z=0: $t='ab': $r=0: $n=0\n") +
                             "#while $n<3\n{\n$r=" + GetParam().expression +
                             "\n$r\n$n=$n+1\n}";
    const std::string line = GetParam().value;
    EXPECT_EQ(runMain(body), line + "\n" + line + "\n" + line) << GetParam().expression;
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
        Case{"$b/$z", "; t(6) : FEHLER: Ausdruck ungueltig '$r=$b/$z': Division durch Null.\n0 "},
        Case{"$b%$z", "; t(6) : FEHLER: Ausdruck ungueltig '$r=$b%$z': Division durch Null.\n0 "},
        // The integer route leaves the smallest number divided by -1 to the
        // general one, which refuses it.
        Case{"(0-$a-$b)/($z-$b)",
             "; t(6) : FEHLER: Ausdruck ungueltig '$r=(0-$a-$b)/($z-$b)': Division durch Null."
             "\n0 "},
        // A value that is an error value is stored, then reported.
        Case{"$b+$t",
             "; t(6) : FEHLER: Ausdruck ungueltig '$r=$b+$t': String kann nicht in numerischen "
             "Wert gewandelt werden.\nString kann nicht in numerischen Wert gewandelt werden. "}));

TEST_F(RepeatedRunTest, AssigningANumberToAContainerFailsOnEveryPass) {
    const std::string error =
        "; t(4) : FEHLER: Ausdruck ungueltig '$a=$n': Inkompatible Typen in Zuweisung.\n";
    EXPECT_EQ(runMain("#array $a: $n=0\n#while $n<2 { $a=$n: $n=$n+1 }\n$n"),
              error + error + "2 ");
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

}  // namespace
}  // namespace tavelin
