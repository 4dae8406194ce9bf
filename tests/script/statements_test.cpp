// Statements as scripts with the output they write: text lines and word
// splitting, conditions, loops with #break and #continue, declarations,
// messages, counters inside procedures, #sort, restricted mode and the
// errors of each with their exact texts.
#include <gtest/gtest.h>

#include "output/diagnostics.h"
#include "output/settings.h"
#include "script/definition_registry.h"
#include "script/script_exceptions.h"
#include "script/variables.h"
#include "script_test_support.h"

namespace tavelin {
namespace {

// Script bodies are run inside a procedure and their output compared line by line with the
// expected text. Most checks are pairs of body and output that go through one parameterized test,
// grouped by topic; the tests after them need settings, hooks, extra definitions or a look at the
// error channel. runMain puts two lines in front of the body, so its first line is reported as
// t(3). Diagnostics raised while running usually land in the output as comment lines, in order
// with the text, which lets one string prove both the message and whether the statement still took
// effect.
struct Case {
    const char* body;
    const char* output;
};

class StatementsTest : public testing::ScriptTest,
                       public ::testing::WithParamInterface<Case> {};

TEST_P(StatementsTest, WritesTheExpectedLines) {
    // The body is printed on failure because the generated test names carry only an index.
    EXPECT_EQ(runMain(GetParam().body), GetParam().output) << GetParam().body;
}

// Each word is written with a blank behind it, hence the trailing blanks. In a text line '|'
// inside a string becomes a double quote and 2.7 is cut to 2. After an error in an expression the
// line is still written, but as a comment and unevaluated. In "$a=1 $b=2" the second assignment is
// reported and yet carried out, as the 2 shows.
INSTANTIATE_TEST_SUITE_P(
    TextLines, StatementsTest,
    ::testing::Values(
        Case{"$e='abc': $n=5\nGIB $e $n Silber", "GIB abc 5 Silber "},
        Case{"'a|b|' 2.7 -3", "a\"b\" 2 -3 "},
        Case{"ARBEITE: LERNE Taktik", "ARBEITE \nLERNE Taktik "},
        Case{"LERNE Taktik ; Kommentar", "LERNE Taktik "},
        Case{"#message 'a;b'", "; a;b"},
        Case{"$a='x y'+'z'\n$a", "x yz "},
        Case{"MACHE { X } Y", "MACHE { X } Y "},
        Case{"GIB $nope 5",
             "; t(3) : FEHLER: Unbekannte Variable '$nope'!\n; GIB $nope 5 "},
        Case{"GIB 1+'a'",
             "; t(3) : FEHLER: Ausdruck ungueltig '1+'a'': String kann nicht in numerischen "
             "Wert gewandelt werden.\n; GIB 1+'a' "},
        Case{"$a=1 $b=2\n$b",
             "; t(3) : FEHLER: Zuweisung in Anweisung oder Ausdruck verwendet!\n2 "},
        Case{"$a=1: $b=2\n$a $b", "1 2 "},
        Case{"#message 'a' 'b'",
             "; a\n; t(3) : FEHLER: Fehlendes ':' als Befehlstrenner oder ueberzaehlige Parameter!"},
        Case{"#message\n#message $x", "\n; t(4) : FEHLER: Unbekannte Variable '$x'!\n; $x"}));

// 0.5 counts as false, while a non-empty string such as 'x' counts as true. A condition that fails
// to evaluate skips its block. The '{' must stand apart from the next word, so "{A}" is refused
// like a missing brace. #ifregion without a region reports an error and then takes the else
// branch.
INSTANTIATE_TEST_SUITE_P(
    Conditions, StatementsTest,
    ::testing::Values(
        Case{"#if 0.5 {\nA\n}", ""},
        Case{"#if 'x' {\nA\n}", "A "},
        Case{"#if '' { A } else { B }", "B "},
        Case{"#if 1\n{\nA\n}\nelse\n{\nB\n}\nC", "A \nC "},
        Case{"#if 0 { A }\n#else\n{ B }", "B "},
        Case{"#if 1+'a' { A }",
             "; t(3) : FEHLER: Ausdruck ungueltig '1+'a'': String kann nicht in numerischen "
             "Wert gewandelt werden."},
        Case{"#if 1 A", "; t(3) : FEHLER: '{' zu Beginn eines Komandoblocks erwartet!"},
        Case{"#if 1 {A}", "; t(3) : FEHLER: '{' zu Beginn eines Komandoblocks erwartet!"},
        Case{"#forever { A }", "A "},
        Case{"#ifregion 'x' { A } else { B }",
             "; t(3) : FEHLER: #ifregion ausserhalb eines Regionskontextes benutzt!\nB "},
        Case{"#ifunit 'abc' { A } else { B }", "B "}));

// #while judges strings differently from #if: 'x' never enters the loop, but '3x' does, by its
// leading number. With #continue at $i==2 the loop writes 1, 3 and 4. In the nested case #break
// leaves just the inner loop: $j reaches 2 in each round, and the outer loop ends when $i is 2. A
// bare #return ends the procedure, so B is not written.
INSTANTIATE_TEST_SUITE_P(
    Loops, StatementsTest,
    ::testing::Values(
        Case{"#while 0.5 { A }", ""},
        Case{"#while 'x' { A }", ""},
        Case{"$i=0\n#while $i<3\n{\n$i=$i+1\n$i\n}", "1 \n2 \n3 "},
        Case{"$i=0\n#while '3x' {\n$i=$i+1\n#if $i==2 { #break }\n$i\n}", "1 "},
        Case{"$i=0\n#while $i<4 {\n$i=$i+1\n#if $i==2 { #continue }\n$i\n}", "1 \n3 \n4 "},
        Case{"$i=0\n#while 1 {\n$i=$i+1\n$j=0\n#while 1 { $j=$j+1: #if $j>1 { #break } }\n"
             "#if $i>1 { #break }\n}\n$i $j",
             "2 2 "},
        Case{"#break", "; t(3) : FEHLER: #break ausserhalb von Schleifen benutzt!"},
        Case{"#continue", "; t(3) : FEHLER: #continue ausserhalb von Schleifen benutzt!"},
        Case{"#return 5", "; t(3) : FEHLER: #return <expr> ausserhalb von Funktionen benutzt!"},
        Case{"A\n#return\nB", "A "}));

// The message of #assert is an expression, so 'Wert '+0 is reported as "Wert 0", and a failed
// #assert does not stop the next line. For #tag the number of parameters is checked before the
// context: without the last one the same call gets the other message.
INSTANTIATE_TEST_SUITE_P(
    DeclarationsAndMessages, StatementsTest,
    ::testing::Values(
        Case{"#var $n=5 $m\n$n", "5 "},
        Case{"#var $a\n#var $a", ""},  // declaration messages go without context
        Case{"#array $a: $a[0]=1: $a[1]=2\n$a.size", "2 "},
        Case{"#dict $d: $d['k']='v'\n$d['k']", "v "},
        Case{"#error 'kaputt'", "; t(3) : FEHLER: kaputt"},
        Case{"#warning 'vorsicht'", "; t(3) : Warnung: vorsicht"},
        Case{"#error", "; t(3) : FEHLER: Keine Fehlermeldung fuer #error!"},
        Case{"#warning", "; t(3) : FEHLER: Keine Fehlermeldung fuer #warning!"},
        Case{"#assert 1 'nie'\n#assert 0 'Wert '+0\n#assert ''",
             "; t(4) : #assert fehlgeschlagen: Wert 0\n; t(5) : #assert fehlgeschlagen!"},
        Case{"#foo 1", "; t(3) : FEHLER: '#foo' ist kein gueltiger Befehl!"},
        Case{"#include 'x'",
             "; t(3) : FEHLER: '#include' Ist nicht innerhalb von Bloecken erlaubt! Vermutlich "
             "fehlt davor ein schliessendes '}'."},
        Case{"#table 'x'", "; t(3) : FEHLER: '#table' ist kein gueltiger Befehl!"},
        Case{"{ A }", "; t(3) : FEHLER: Unerwarteter Beginn eines Befehlsblocks!"},
        Case{"#default", "; t(3) : FEHLER: #default ausserhalb eines Einheitenkontext verwendet!"},
        Case{"#tag REGION 'a' 1",
             "; t(3) : FEHLER: REGION-Block fuer #tag falsch indiziert oder aus falschem Kontext "
             "aufgerufen"},
        Case{"#tag REGION 'a'",
             "; t(3) : FEHLER: zu wenig Parameter fuer #tag <BlockName> <TagName> <Expr>"}));

// #after counts down first and runs its block on reaching 0, so 3 becomes 2 silently and 1 becomes
// 0 with A. #next runs while the counter is above 0, then lowers it; at 0 it only informs. #every
// runs at 1 and sets the counter back to its period, here 3. With a number in place of the
// variable, #after skips the block, but #next and #every still run it.
INSTANTIATE_TEST_SUITE_P(
    CountersInProcedures, StatementsTest,
    ::testing::Values(
        Case{"$n=3\n#after $n { A }\n$n", "2 "},
        Case{"$n=1\n#after $n { A }\n$n", "; INFO: #after ist abgelaufen!\nA \n0 "},
        Case{"$n=0\n#next $n { A }\n$n", "; INFO: #next ist abgelaufen!\n0 "},
        Case{"$n=2\n#next $n { A }\n$n", "A \n1 "},
        Case{"$c=1\n#every 3 $c { A }\n$c", "A \n3 "},
        Case{"$c=3\n#every 3 $c { A }\n$c", "2 "},
        Case{"#after 3 { A }",
             "; t(3) : FEHLER: In Prozeduren sind fuer #after nur Variable erlaubt!"},
        Case{"#next 3 { A }",
             "; t(3) : FEHLER: In Prozeduren sind fuer #next nur Variable erlaubt!\nA "},
        Case{"#every 2 1 { A }",
             "; t(3) : FEHLER: In Prozeduren sind fuer #every nur Variable erlaubt!\nA "}));

// Without a less function numbers come before strings, each group in its own order, and equal
// elements are all kept (3 3).
INSTANTIATE_TEST_SUITE_P(
    Sorting, StatementsTest,
    ::testing::Values(
        Case{"$a=[3,'b',1,'a']\n#sort $a\n$a[0] $a[1] $a[2] $a[3]", "1 3 a b "},
        Case{"$a=[5,3,9,1,7,3]\n#sort $a\n$a[0] $a[1] $a[2] $a[3] $a[4] $a[5]", "1 3 3 5 7 9 "},
        Case{"$a=[2,1]\n#sort $a nosuch",
             "; t(4) : FEHLER: Die kleiner-als-Funktion '#func nosuch $arrayname $i1 $i2' fuer "
             "#sort <array> <lessfunc> wurde nicht gefunden!"},
        Case{"$s='x'\n#sort $s", "; t(4) : #sort <array> <lessfunc> unterstuetzt nur Arrays!"}));

TEST_F(StatementsTest, DeclarationErrorsGoToTheReporterOnly) {
    // The empty output is the point: a failed declaration leaves no comment line in the
    // procedure's list, so a test of such errors has to look at err().
    EXPECT_EQ(runMain("#var $a\n#var $a\n#array a $b"), "");
    EXPECT_EQ(err(),
              "t(4) : FEHLER: Im lokalen Kontext existiert bereits ein Bezeichner '$a'!\n"
              "t(5) : FEHLER: 'a' ist kein gueltiger Bezeichner!\n");
}

TEST_F(StatementsTest, SortsWithALessFunctionAndItsExtraArguments) {
    // #sort hands over the name of the array and two indexes, followed by its own extra arguments.
    // $($name) turns the name back into the variable, and $g is declared globally so that the
    // function can reach it. With $sign -1 the test for 4 and 3 is -4<-3, which is true, so larger
    // values go first.
    const char* script =
        "#array $g\n"
        "#func further $name $i $j $sign\n{\n#return $sign*$($name)[$i]<$sign*$($name)[$j]\n}\n";
    EXPECT_EQ(runMain("$g=[4,1,3,2]\n#sort $g further -1\n$g[0] $g[1] $g[2] $g[3]", script),
              "4 3 2 1 ");
}

TEST_F(StatementsTest, SortStopsWhenTheLessFunctionChangesTheArray) {
    const char* script =
        "#array $g\n#func grow $name $i $j\n{\n$g[$g.size]=0\n#return 0\n}\n";
    EXPECT_EQ(runMain("$g=[2,1,3]\n#sort $g grow", script),
              "; t(10) : FEHLER: Das Array wurde waehrend #sort veraendert, die Sortierung wird "
              "abgebrochen!");
}

// Input that is already in order is the classic worst case for a quicksort that picks an end
// element as pivot. The first, a middle and the last element are checked.
TEST_F(StatementsTest, SortsASortedArrayOfManyElements) {
    EXPECT_EQ(runMain("#array $a\n$i=0\n#while $i<3000 { $a[$i]=$i: $i=$i+1 }\n#sort $a\n"
                      "$a[0] $a[1499] $a[2999]"),
              "0 1499 2999 ");
}

TEST_F(StatementsTest, EndlesslyNestedBlocksAreRefused) {
    std::string body;
    for (int i = 0; i < 1200; ++i) body += "#if 1 {\n";
    body += "INNEN";
    for (int i = 0; i < 1200; ++i) body += "\n}";
    std::string out = runMain(body + "\nNACH");
    EXPECT_EQ(out, "; t(1002) : FEHLER: Ueberlauf der Rekursionstiefe.\nNACH ");
}

// A loop whose block is refused ends: each level's "$i=1" then ends the
// loop around it. (Re-testing the condition instead never ends.)
TEST_F(StatementsTest, ALoopWhoseBlockIsRefusedEnds) {
    std::string body = "$i=0";
    for (int i = 0; i < 1000; ++i) body += "\n#while $i<1 {";
    for (int i = 0; i < 1000; ++i) body += "\n$i=1 }";
    std::string out = runMain(body + "\nNACH");
    EXPECT_EQ(out, "; t(1003) : FEHLER: Ueberlauf der Rekursionstiefe.\nNACH ");
}

TEST_F(StatementsTest, RestrictedModeOnlyReports) {
    settings().switches.add(Switch::Restricted);
    // Both commands are refused one by one and the procedure carries on, as the A shows.
    EXPECT_EQ(runMain("#input 'Frage' $x\n#trace 2\nA"),
              "; t(3) : FEHLER: #input ist im Restricted-Modus deaktiviert!\n"
              "; t(4) : FEHLER: #trace ist im Restricted-Modus deaktiviert!\nA ");
}

TEST_F(StatementsTest, InputWithoutConsoleIsRefused) {
    settings().switches.add(Switch::NoConsole);
    EXPECT_EQ(runMain("#input 'Frage' $x"),
              "; t(3) : FEHLER: #input bei umgeleiteten Ausgabekanaelen verwendet!");
}

TEST_F(StatementsTest, InputStoresTheLineInTheTarget) {
    // With NoConsole set #input is refused before the hook is asked, so the switch has to go
    // first.
    settings().switches.remove(Switch::NoConsole);
    ConsoleHooks hooks;
    hooks.isConsole = [](std::FILE*) { return false; };
    hooks.readLine = [] { return std::optional<std::string>("Antwort\n"); };
    setConsoleHooks(hooks);
    // The answer is stored without its newline. $x is overwritten, and $y, not used before, is
    // created by #input.
    EXPECT_EQ(runMain("$x=1\n#input 'Frage' $x\n#input 'Noch' $y\n$x $y"), "Antwort Antwort ");
}

TEST_F(StatementsTest, DeclarationsRequiredRefuseAnUndeclaredInputTarget) {
    // This switch alone turns the undeclared $y, accepted in the test above, into an error. The
    // hook still supplies a line, so missing input cannot be the cause.
    settings().switches.add(Switch::DeclareVariables);
    settings().switches.remove(Switch::NoConsole);
    ConsoleHooks hooks;
    hooks.readLine = [] { return std::optional<std::string>("x\n"); };
    setConsoleHooks(hooks);
    EXPECT_EQ(runMain("#input 'Frage' $y"),
              "; t(3) : FEHLER: Undefinierte Variable '$y' als Ziel fuer #input verwendet!");
}

TEST_F(StatementsTest, DebugWritesOnlyWithItsSwitch) {
    ChannelCapture debug("debug");
    runMain("#debug 'eins'");
    settings().switches.add(Switch::DebugMode);
    // The second runMain loads under the name "t" again, and a name already imported is refused
    // until the engine is reset.
    resetScriptEngine();
    runMain("#debug 'zwei'");
    EXPECT_EQ(debug.text(), "zwei\n");
}

TEST_F(StatementsTest, RunTimeLimitThrowsWithTheElapsedSeconds) {
    int64_t clock = 0;
    // Every reading moves the clock on by 50, so the endless loop hits its limit after a few
    // readings instead of real seconds.
    setRunLimitClock([&clock] { return clock += 50; });
    settings().runtimeLimit = 2;
    ASSERT_TRUE(load("#proc Main\n{\n#while 1 { }\n}\n"));
    CValArray out;
    try {
        callProcedure("Main", &out);
        ADD_FAILURE() << "no timeout";
    } catch (const CTimeoutException& e) {
        EXPECT_EQ(e.seconds(), 2);
    }
    // The exception passes through the running procedure, and its entry must be gone from the call
    // stack, or a later call would start on top of it.
    EXPECT_TRUE(callStack().empty());
    // The clock function refers to a local variable of this test and must not outlive it.
    setRunLimitClock(nullptr);
}

TEST_F(StatementsTest, EveryStatementIsCounted) {
    runMain("A: B\nC");
    // The ':' splits the first line into two statements, and C is the third; the header and braces
    // of Main add none.
    EXPECT_EQ(statementCount(), 3u);
}

TEST_F(StatementsTest, FailedAssertionsCountAsErrors) {
    resetDiagnostics();
    runMain("#assert 0 'Wert'\n#assert 0\n#assert 1\n#warning 'w'");
    // The two errors are the two failed assertions, with and without a message. The one that holds
    // adds nothing, and the warning has its own counter.
    EXPECT_EQ(errorCount(), 2u);
    EXPECT_EQ(warningCount(), 1u);
}

}  // namespace
}  // namespace tavelin
