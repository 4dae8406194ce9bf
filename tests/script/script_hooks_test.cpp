// The statements that reach the report, the debugger and the external
// keyword statements through the interfaces those parts fill: a fake of
// each records what the statements ask and do.
#include <gtest/gtest.h>

#include "block/block_base.h"
#include "script/external_statements.h"
#include "script/keyword_statements.h"
#include "script/script_debugger_hooks.h"
#include "script/script_report_model.h"
#include "script/statement_executor.h"
#include "script_test_support.h"

namespace tavelin {
namespace {

// Runs short scripts whose statements reach outside the script engine, and checks both the text
// they write and what arrived at the other side. The fixture installs a fake report model before a
// test and takes the hooks out afterwards; tests add a recording debugger or a keyword handler as
// they need one. The model answers with fixed values, so the scripts choose a branch by what they
// ask for. Expected line numbers count from the start of the loaded text, where library
// definitions precede the body of Main.
class FakeModel : public ScriptReportModel {
public:
    std::optional<std::string> currentRegionName() override { return std::string("Ebene"); }
    // Answers for the number abc alone, which sends #ifunit xyz into its else block.
    std::optional<bool> unitInCurrentRegion(std::string_view number) override {
        return number == "abc";
    }
    // A mixed list for #default, which is expected to write just ARBEITE and LERNE out of it.
    std::optional<std::vector<std::string>> currentUnitOrders() override {
        return std::vector<std::string>{"// Kommentar", "RESERVIERE 10 Silber", "ARBEITE",
                                        "; Notiz", "Kampfzauber Feuer", "LERNE"};
    }
    CBlockBase* currentRegion() override { return &region; }
    // With no current unit, #tag EINHEIT without an index has to fail.
    CBlockBase* currentUnit() override { return nullptr; }
    CBlockBase* regionAt(int x, int y, std::optional<int> z) override {
        // Overwritten by each lookup, so it holds the last coordinates asked for; "-" stands for a
        // missing third one.
        asked = std::to_string(x) + "," + std::to_string(y) + "," + (z ? std::to_string(*z) : "-");
        // Only x decides: REGION[1,2] finds the region and REGION[2,2,1] does not.
        return x == 1 ? &region : nullptr;
    }
    CBlockBase* unitByNumber(std::string_view n) override { return n == "abc" ? &unit : nullptr; }
    CBlockBase* buildingByNumber(std::string_view) override { return nullptr; }
    CBlockBase* shipByNumber(std::string_view) override { return nullptr; }

    CBlockBase region{"CRegion", "REGION"};
    CBlockBase unit{"CEinheit", "EINHEIT"};
    std::string asked;
};

class RecordingDebugger : public ScriptDebugger {
public:
    // Keeps the line of the statement about to run, so the sequence shows the order of execution
    // across calls.
    void beforeStatement(RunContext& c) override {
        lines += std::to_string(c.lineOf(c.position)) + " ";
    }
    void setTraceState(int state) override { states += std::to_string(state) + " "; }
    void callReturned(const RunContext& callee) override { returned += callee.definition->name() + " "; }
    std::string lines, states, returned;
};

// The hooks are set through free functions and outlast a single run, so the fixture removes them.
// It clears #table but not #config; a test that installs another keyword has to remove it itself.
class ScriptHooksTest : public testing::ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        setScriptReportModel(&model);
    }
    void TearDown() override {
        setScriptReportModel(nullptr);
        setScriptDebugger(nullptr);
        setKeywordStatement("#table", nullptr);
        ScriptTest::TearDown();
    }
    // A member, so every test starts with blocks that carry no tags yet.
    FakeModel model;
};

TEST_F(ScriptHooksTest, ReportStatements) {
    EXPECT_EQ(runMain("#default\n#ifregion 'Ebene' { R }\n#ifregion 'Wald' { W }\n"
                      "#ifunit abc { U } else { K }\n#ifunit xyz { U } else { K }"),
              "ARBEITE\nLERNE\nR \nU \nK ");
}

TEST_F(ScriptHooksTest, TagSetsTheBangTagOfTheChosenBlock) {
    EXPECT_EQ(runMain("#tag REGION 'a' 5\n#tag REGION[1,2] 'b' 'x'\n#tag EINHEIT[abc] 'c' 1.5\n"
                      "#tag REGION[2,2,1] 'd' 1\n#tag EINHEIT 'e' 1\n#tag BURG[7] 'f' 1\n"
                      "#tag FOO 'g' 1\n#tag REGION 'h' $none\n$n=\n#tag REGION 'i' $n"),
              "; t(6) : FEHLER: #tag fuer nicht in CR enthaltenen REGION-Block aufgerufen\n"
              "; t(7) : FEHLER: EINHEIT-Block fuer #tag falsch indiziert oder aus falschem "
              "Kontext aufgerufen\n"
              "; t(8) : FEHLER: #tag fuer nicht in CR enthaltenen BURG-Block aufgerufen\n"
              "; t(10) : FEHLER: Unbekannte Variable '$none'!\n"
              "; t(12) : FEHLER: zu wenig Parameter fuer #tag <BlockName> <TagName> <Expr>");
    // Tags are stored under their name with a leading "!". The unindexed REGION and REGION[1,2]
    // lead to the same block here, so it carries both !a and !b.
    EXPECT_EQ(model.region.attribute("!a").text(), "5");
    EXPECT_EQ(model.region.attribute("!b").text(), "x");
    EXPECT_EQ(model.unit.attribute("!c").text(), "1.500");
    EXPECT_EQ(model.asked, "2,2,1");
    // A value that is undefined or empty must create no attribute at all, not an empty one.
    EXPECT_EQ(model.region.findAttribute("!h"), nullptr);
    EXPECT_EQ(model.region.findAttribute("!i"), nullptr);
}

TEST_F(ScriptHooksTest, DebuggerIsAskedBeforeEveryStatementAndGetsTheTraceState) {
    RecordingDebugger debugger;
    setScriptDebugger(&debugger);
    EXPECT_EQ(runMain("#trace 2: #trace 1\n#notrace\n#call Q", "#proc Q\n{\nX\n}\n"), "X ");
    EXPECT_EQ(debugger.lines, "7 7 8 9 3 ");
    // #notrace arrives as state 0.
    EXPECT_EQ(debugger.states, "2 1 0 ");
    // The procedure started by the program reports its return too, after the one it called.
    EXPECT_EQ(debugger.returned, "Q Main ");
}

TEST_F(ScriptHooksTest, ExternalKeywordStatementGetsTheRun) {
    // argument() puts the next value into c.word and gives false at the colon, so the loop stops
    // there and B still runs as a statement of its own.
    setKeywordStatement("#table", [](RunContext& c) {
        while (statements::argument(c)) statements::writeLine(c, "Zelle " + c.word);
    });
    EXPECT_EQ(runMain("#table 1 'a': B"), "Zelle 1\nZelle a\nB ");
}

TEST_F(ScriptHooksTest, RestrictedConfigPathsAreRefused) {
    settings().switches.add(Switch::Restricted);
    setKeywordStatement("#config", [](RunContext& c) {
        // The argument has to be read first, because the check looks at c.word. A refused path is
        // reported by the check itself, so the handler writes nothing more.
        if (statements::argument(c) && !refuseRestrictedConfigPath(c, c.word))
            statements::writeLine(c, "geladen " + c.word);
        statements::finishStatement(c);
    });
    EXPECT_EQ(runMain("#config 'c:/tab.cfg'\n#config 'tab.cfg'"),
              "; t(3) : FEHLER: #config darf im Restricted-Modus nur ohne Pfad benutzt werden!\n"
              "geladen tab.cfg");
    // The fixture's TearDown leaves #config installed.
    setKeywordStatement("#config", nullptr);
}

TEST_F(ScriptHooksTest, ScriptPositionFollowsTheStatements) {
    setKeywordStatement("#table", [](RunContext& c) {
        statements::writeLine(c, currentScriptPosition().file + ":" +
                                     std::to_string(currentScriptPosition().line));
        statements::finishStatement(c);
    });
    EXPECT_EQ(runMain("A\n#table"), "A \nt:4");
    // Once the run is over no statement is current, so the position must be empty again.
    EXPECT_EQ(currentScriptPosition().file, "");
    EXPECT_EQ(currentScriptPosition().line, 0);
}

// Calls go to other definitions and back, of the same file or of another
// one whose name is as long; every statement still names its own file.
TEST_F(ScriptHooksTest, ScriptPositionFollowsCallsIntoOtherFiles) {
    setKeywordStatement("#table", [](RunContext& c) {
        statements::writeLine(c, currentScriptPosition().file + ":" +
                                     std::to_string(currentScriptPosition().line));
        statements::finishStatement(c);
    });
    ASSERT_TRUE(load("#func f $x\n{\n#return $x*$x\n}\n#func h $x\n{\n#table\n#return $x\n}\n",
                     "u"));
    EXPECT_EQ(runMain("$a=f(2): #table\n$b=g($a): #table\n$c=h(1)+g(1)+f(1): #table\n"
                      "#while $a<6\n{\n$a=$a+f(1): $b=g($b)\n}\n#table",
                      "#func g $x\n{\n#return $x+1\n}\n"),
              "t:7\nt:8\nu:7\nt:9\nt:14");
    setKeywordStatement("#table", nullptr);
}

}  // namespace
}  // namespace tavelin
