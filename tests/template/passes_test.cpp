// Script passes: which hooks run where, in which order and with which
// output list; meta-commands in comments and private descriptions, their
// write-back and the --fullcom conflict.
#include "template/passes.h"

#include <gtest/gtest.h>

#include <string>

#include "objects/script_context.h"
#include "output/console_writer.h"
#include "output/diagnostics.h"
#include "report/einheit.h"
#include "report/loader_test_support.h"
#include "report/region.h"
#include "script/run_limit.h"
#include "script/script_calls.h"
#include "script/script_loader.h"
#include "script/script_setup.h"
#include "script/variables.h"
#include "template/template_context.h"

namespace tavelin {
namespace {

// Starts from the source directory, so the fixtures are found whatever the working directory is.
// The same path is expected again in the text of the conflict warning.
std::string passesFixture(const char* name) {
    return std::string(TAVELIN_SOURCE_DIR) + "/tests/fixtures/passes/" + name;
}

// Ends each line with a bar, so an empty list gives "" while a list holding one empty line gives
// "|".
std::string lines(const CValArray& list) {
    std::string text;
    for (const CValue& line : list.lines()) text += line.text() + "|";
    return text;
}

// Every hook writes its name and a running number into its own list.
const char* const kHooks =
    "#proc OnInit\n{\n$N=$N+1: OnInit $N\n}\n"
    "#proc OnRegion\n{\n$N=$N+1: OnRegion $N\n}\n"
    "#proc OnBuilding\n{\n$N=$N+1: OnBuilding $N\n}\n"
    "#proc OnUnit\n{\n$N=$N+1: OnUnit $N\n}\n"
    "#proc EndUnit\n{\n$N=$N+1: EndUnit $N\n}\n"
    "#proc EndRegion\n{\n$N=$N+1: EndRegion $N\n}\n"
    "#proc OnExit\n{\n$N=$N+1: OnExit $N\n}\n"
    "#proc inc &$n\n{\n$n=$n+1\n}\n";

// A test sets its switches first, then calls load(), then either pass() for a whole run with hooks
// or runUnitMetaCommands for a single unit without them. Script engine, variables and switches are
// global state, which is why SetUp and TearDown both reset the first two.
class PassesTest : public testing::LoaderTest {
  protected:
    void SetUp() override {
        LoaderTest::SetUp();
        resetScriptEngine();
        resetVariableStores();
        installScriptCalls();
        setStatementCounter(&statementCount);
        // All hooks count in this one variable, so the number in an output line gives the hook's
        // place in the whole run, across the lists of regions, units and template.
        storeGlobal("$N", CValue::integer(0));
        // Meta-commands in comments run only while this is nonzero; one test sets it back to 0 to
        // show that.
        storeGlobal("$EXECINLINE", CValue::integer(1));
        ASSERT_TRUE(importPseudoFile("hooks", kHooks));
    }
    // Clears the global script state and the base report before the parent fixture tears down, so
    // that nothing of this test's reports or variables reaches the next test.
    void TearDown() override {
        setBaseReport(nullptr);
        resetScriptEngine();
        resetVariableStores();
        LoaderTest::TearDown();
    }

    // Reads the two reports (after the test has set its switches).
    void load() {
        base_ = readReport(passesFixture("base.cr")).report;
        ASSERT_NE(base_, nullptr);
        ASSERT_NE(readReport(passesFixture("old.cr")).report, nullptr);
        // Has to follow both reads: the regions known only from the older report are found through
        // the databases, not through base_.
        buildDatabases(newestTurn(), reportPointers());
        context_.beginTemplate(*base_);
        context_.ownUnitCount = 3;
    }
    // Looks in the base report first and then in the database, which covers the regions only the
    // older report knows. The result is a reference, so x must belong to a region that one of the
    // two holds.
    CRegion& region(int x) {
        CRegion* r = base_->regions().at(Coordinates{x, 0, 0});
        if (!r) r = databaseRegion(x, 0, 0);
        return *r;
    }
    // The index follows the region's unit list, which also holds traitors and foreign units: in
    // region 0, 0 is Anna, 1 is Berta and 2 is the foreign unit.
    CEinheit& unit(int x, size_t i) { return *region(x).unitList[i]; }
    void pass() { runPass(context_, *base_, PassNumbering{}); }

    CReport* base_ = nullptr;
    CTemplateContext context_;
};

// Blanks and tabs may stand before the marker and between marker and hash, but nothing else may.
// The two slashes must touch, and the marker must open the line, so an order with a trailing
// comment is not a meta-command.
TEST(MetaCommandLine, IsCommentMarkerThenHash) {
    struct Case {
        const char* line;
        bool meta;
    };
    const Case cases[] = {
        {"// #after 3 { X }", true}, {"  //\t#call f", true},
        {"//#next 1 { X }", true},   {"\t// \t #x", true},
        {"// x #after 3", false},    {"/ / #x", false},
        {"#after 3", false},         {"//", false},
        {"LERNE // #x", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isMetaCommandLine(c.line), c.meta) << c.line;
}

// The numbers show the nesting: region 0 takes 2 to 5, with Anna's two hooks between OnRegion and
// EndRegion. The entry "; -1" comes from a meta-command that prints $CURRENTMETA, not from a hook,
// so it uses up no number.
TEST_F(PassesTest, HooksRunInOrderWithTheirOwnLists) {
    load();
    pass();
    EXPECT_EQ(lines(context_.header), "OnInit 1 |");
    EXPECT_EQ(lines(region(0).headerOutput), "OnRegion 2 |");
    // Anna: OnUnit, her meta-commands' output, EndUnit. Berta (a traitor)
    // gets nothing; the foreign unit neither.
    EXPECT_EQ(lines(unit(0, 0).comments), "OnUnit 3 |; -1|EndUnit 4 |");
    EXPECT_EQ(lines(unit(0, 1).comments), "");
    EXPECT_EQ(lines(unit(0, 2).comments), "");
    EXPECT_EQ(lines(region(0).commentOutput), "EndRegion 5 |");
    EXPECT_EQ(lines(region(2).headerOutput), "OnRegion 6 |");
    EXPECT_EQ(lines(context_.footer), "OnExit 14 |");
    // A region without the faction's units gets no region hooks.
    EXPECT_EQ(lines(region(1).headerOutput), "");
    EXPECT_EQ(lines(region(5).headerOutput), "");
    // The traitor's meta-command did not run.
    EXPECT_EQ(unit(0, 1).orders.lines()[0].text(), "// #after 3 { LERNE Reiten }");
    // After a pass the script context must no longer point at the region or unit visited last.
    EXPECT_EQ(scriptContext().region, nullptr);
    EXPECT_EQ(scriptContext().unit, nullptr);
}

TEST_F(PassesTest, ProgressDisplayEndsWithItsOwnLineFeed) {
    // Standard error is the console here, so the bytes are those the
    // console writer produces: the final line overwrites the OnExit line
    // instead of following it on a line of its own.
    setConsoles(false, true);
    createStandardChannels(out_, err_);
    settings().switches.add(Switch::ProgressDisplay);
    load();
    pass();
    const std::string console = err();
    EXPECT_EQ(console.rfind("\n\rEinheiten:   0% - OnInit\rEinheiten:   0% - OnRegion(0,0)", 0), 0u)
        << console;
    EXPECT_TRUE(console.ends_with("\rEinheiten: 100% - OnExit\rEinheiten: 100% \n")) << console;
}

TEST_F(PassesTest, ProgressDisplayNeedsAConsole) {
    // Neither stream is a console (the fixture's default): the progress
    // display is for a person watching and stays out of redirected output.
    settings().switches.add(Switch::ProgressDisplay);
    load();
    pass();
    EXPECT_EQ(err(), "");
    EXPECT_EQ(out(), "");
}

TEST_F(PassesTest, ProgressDisplayKeepsThePageOfMore) {
    // A 24-row console: 20 lines, the pass (the line feed before the display
    // and its final line make 22), then the prompt after the 23rd line, not
    // after a fresh page.
    ConsoleHooks hooks;
    hooks.isConsole = [this](std::FILE* f) { return f == out_ || f == err_; };
    hooks.windowSize = [](std::FILE*) { return std::optional<WindowSize>(WindowSize{80, 24}); };
    hooks.terminalIsUtf8 = [] { return false; };
    int reads = 0;
    hooks.readLine = [&reads]() -> std::optional<std::string> {
        ++reads;
        return std::nullopt;
    };
    setConsoleHooks(std::move(hooks));
    createStandardChannels(out_, err_);
    settings().switches.add(Switch::ProgressDisplay);
    settings().switches.add(Switch::PauseEachScreen);
    load();
    for (int i = 0; i < 20; ++i) consoleWrite(out_, "zeile\n");
    pass();
    EXPECT_EQ(reads, 0);
    consoleWrite(out_, "zeile\n");
    EXPECT_EQ(reads, 1);
}

TEST_F(PassesTest, FullRegsVisitsVisibleRegionsOnly) {
    settings().switches.add(Switch::AllRegions);
    load();
    pass();
    EXPECT_EQ(lines(region(1).headerOutput), "OnRegion 6 |");
    EXPECT_EQ(lines(region(1).commentOutput), "EndRegion 7 |");
    // Known from the older report only: with a "visibility" text it is
    // visited, without one it is not.
    EXPECT_EQ(lines(region(5).headerOutput), "OnRegion 16 |");
    EXPECT_EQ(lines(region(6).headerOutput), "");
}

TEST_F(PassesTest, CommentMetaCommandsAreRewrittenInTheOrders) {
    load();
    pass();
    const std::vector<CValue>& orders = unit(0, 0).orders.lines();
    ASSERT_EQ(orders.size(), 5u);
    EXPECT_EQ(orders[0].text(), "ARBEITE");
    // The counter in the line drops from 3 to 2 and the rest of the line stays as it was. The call
    // below is rewritten in the same way, because inc adds one to an argument it takes by
    // reference.
    EXPECT_EQ(orders[1].text(), "// #after 2 { LERNE Hiebwaffen }");
    EXPECT_EQ(orders[2].text(), "// #call inc 6");
    // The hash is not the first character after the comment marker, so this line is an ordinary
    // comment and must survive unchanged.
    EXPECT_EQ(orders[3].text(), "// kein # Befehl");
    EXPECT_EQ(findVariable(nullptr, "$CURRENTMETA")->intPart(), -1);
}

TEST_F(PassesTest, MetaCommandsRunOnlyWhileExecInlineIsSet) {
    load();
    // Comes after load() and before the pass, overriding the 1 from SetUp. The hooks still run and
    // keep the numbers 3 and 4; only the output of the meta-commands and their rewriting are gone.
    storeGlobal("$EXECINLINE", CValue::integer(0));
    pass();
    EXPECT_EQ(unit(0, 0).orders.lines()[1].text(), "// #after 3 { LERNE Hiebwaffen }");
    EXPECT_EQ(lines(unit(0, 0).comments), "OnUnit 3 |EndUnit 4 |");
}

TEST_F(PassesTest, FullComRewritesTheOutputEntryAndKnowsItsIndex) {
    settings().switches.add(Switch::PersistentComments);
    load();
    CEinheit& anna = unit(0, 0);
    runUnitMetaCommands(anna, *base_);
    // The list holds the comment lines, the indented command among them;
    // each command is rewritten in its entry, and its order line keeps the
    // old text.
    EXPECT_EQ(lines(anna.comments),
              "// #after 2 { LERNE Hiebwaffen }|// #call inc 6|// kein # Befehl|"
              "// #message $CURRENTMETA|; 3|");
    EXPECT_EQ(anna.orders.lines()[1].text(), "// #after 3 { LERNE Hiebwaffen }");
    EXPECT_EQ(anna.orders.lines()[2].text(), "  //\t#call inc 5");
    EXPECT_EQ(warningCount(), 0u);
}

TEST_F(PassesTest, FullComConflictKeepsThePlayersEdit) {
    settings().switches.add(Switch::PersistentComments);
    load();
    CEinheit& anna = unit(0, 0);
    (*anna.comments.edit().mutableItems())[0] = CValue("// von Hand geaendert");
    runUnitMetaCommands(anna, *base_);
    const std::string text = lines(anna.comments);
    EXPECT_EQ(anna.comments.lines()[0].text(), "// von Hand geaendert");
    EXPECT_NE(text.find("; " + passesFixture("base.cr") +
                        "(30) : Warnung: Konflikt zwischen manueller Aenderung von "
                        "'UNIT.OUTPUT[0]' und Referenzparametern!\n|"),
              std::string::npos)
        << text;
    EXPECT_EQ(warningCount(), 1u);
}

// The order that keeps the private description is one entry, whatever
// its length and the report's version: the unit block wraps it like any
// other order.
TEST_F(PassesTest, PrivateDescriptionBecomesOneOrder) {
    settings().switches.add(Switch::MetaInPrivateDescription);
    settings().infoLineWidth = 100;
    std::string words = "LERNE";
    while (words.size() < 180) words += " wort" + std::to_string(words.size());
    for (int version : {34, 60}) {
        load();
        base_->version = version;
        CEinheit& carl = unit(2, 0);
        carl.privateDescription = "// #after 5 { " + words + " }";
        runUnitMetaCommands(carl, *base_);
        const std::string rewritten = "// #after 4 { " + words + " }";
        EXPECT_EQ(carl.privateDescription, rewritten);
        EXPECT_EQ(lines(carl.comments), "BESCHREIBE PRIVAT \"" + rewritten + "\"|") << version;
    }
}

TEST_F(PassesTest, ExpiredCounterInPrivateDescriptionRunsNoMore) {
    // The description is run as a whole next turn, comment marker or not: an
    // expired #after keeps the count 0 rather than turn into other words.
    settings().switches.add(Switch::MetaInPrivateDescription);
    load();
    CEinheit& carl = unit(2, 0);
    carl.privateDescription = "// #after 1 { LERNE Reiten }";
    runUnitMetaCommands(carl, *base_);
    EXPECT_EQ(carl.privateDescription, "// #after 0 { LERNE Reiten }");
    carl.comments.edit().mutableItems()->clear();
    runUnitMetaCommands(carl, *base_);
    EXPECT_EQ(carl.privateDescription, "// #after 0 { LERNE Reiten }");
    EXPECT_EQ(lines(carl.comments), "BESCHREIBE PRIVAT \"// #after 0 { LERNE Reiten }\"|");
}

}  // namespace
}  // namespace tavelin
