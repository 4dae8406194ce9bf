// The template head: faction line, checker line, date, faction summary,
// version change, and the number of passes under -mi.
#include "template/template_header.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "objects/script_context.h"
#include "output/diagnostics.h"
#include "report/partei.h"
#include "report/report.h"
#include "script/script_test_support.h"
#include "template/template_context.h"

namespace tavelin {
namespace {

// The tests compare exact text, so the fixed recruiting cost of 50 is what ends up as -r50 in the
// checker line. Points, turn, age, version and password are left for each test to set.
std::unique_ptr<CReport> makeReport(const char* game, int32_t faction, int32_t base) {
    auto report = std::make_unique<CReport>("");
    report->gameName = game;
    report->factionNumber = faction;
    report->factionBase = base;
    report->recruitingCost = 50;
    return report;
}

// Files the block under the report's own faction number, so that number must be set first. A
// second call replaces the whole block instead of changing it, which lets one report go from 1/2
// heroes to 0/0.
void setHeroes(CReport& report, int32_t heroes, int32_t maximum) {
    auto block = std::make_shared<CPartei>(report.factionNumber);
    block->setAttribute("heroes", CValue::integer(heroes));
    block->setAttribute("max_heroes", CValue::integer(maximum));
    report.factions[report.factionNumber] = block;
}

class TemplateHeaderTest : public testing::ScriptTest {};

TEST_F(TemplateHeaderTest, FactionAndCheckerLines) {
    struct Case {
        const char* game;
        int32_t faction, base;
        const char* reportPassword;
        const char* fallbackPassword;
        const char* factionLine;
        const char* checkerLine;
    };
    // The report's password wins and the one from the settings serves only when it is empty; with
    // both empty the quotes stay empty. Faction numbers are written in the report's base: 13368 in
    // base 36 is 10*1296 + 11*36 + 12, so "abc", and 777 is 21*36 + 21, so "LL", in capitals for
    // Verdanon.
    const Case cases[] = {
        {"Eressea", 13368, 36, "abc", "pw", "ERESSEA abc \"abc\"\n", "\n ; ECHECK -l -w4 -r50\n"},
        {"eressea", 12, 10, "", "pw", "ERESSEA 12 \"pw\"\n", "\n ; ECHECK -l -w4 -r50\n"},
        {"E3", 12, 10, "", "pw", "ERESSEA 12 \"pw\"\n", "\n ; ECHECK -l -w4 -r50\n"},
        {"Foo", 12, 10, "", "pw", "PARTEI 12 \"pw\"\n", ""},
        {"Vinyambar II", 12, 10, "x", "", "PARTEI 12 \"x\"\n", "\n ; ECHECK -l -w4 -r50\n"},
        {"Verdanon", 777, 36, "", "", "PARTEI LL \"\"\n", ""},
    };
    for (const Case& c : cases) {
        auto report = makeReport(c.game, c.faction, c.base);
        report->password = c.reportPassword;
        // Set anew in each round, since the settings outlive the single case.
        settings().password = c.fallbackPassword;
        EXPECT_EQ(factionLine(*report), c.factionLine) << c.game;
        EXPECT_EQ(checkerLine(*report), c.checkerLine) << c.game;
    }
}

// Turn and age change together here: age 1 expects a plain month and year, age 2 a week within a
// named month.
TEST_F(TemplateHeaderTest, DateLineByCalendarKind) {
    auto report = makeReport("Eressea", 1, 10);
    report->turn = 1;
    report->age = 1;
    EXPECT_EQ(dateLine(*report), "\n ; Zugtavelin aus Report Runde 1  (Januar 1)\n");
    report->turn = 190;
    report->age = 2;
    EXPECT_EQ(dateLine(*report),
              "\n ; Zugtavelin aus Report Runde 190  (1. Woche, Sturmmond, 1)\n");
}

// The text appears only when a previous report exists and its version differs; the older version
// is named first.
TEST_F(TemplateHeaderTest, VersionChange) {
    auto base = makeReport("Eressea", 1, 10);
    auto previous = makeReport("Eressea", 1, 10);
    base->version = 66;
    previous->version = 66;
    EXPECT_EQ(versionChangeText(*base, nullptr), "");
    EXPECT_EQ(versionChangeText(*base, previous.get()), "");
    previous->version = 64;
    EXPECT_EQ(versionChangeText(*base, previous.get()),
              "Achtung: CR-Versionswechsel von V64 auf V66!");
}

TEST_F(TemplateHeaderTest, FactionSummary) {
    // Units come first, then persons: 3 units and 6 persons.
    const FactionCounts counts{3, 6, 0};
    auto base = makeReport("Eressea", 1, 10);
    EXPECT_EQ(factionSummary(*base, nullptr, counts), "");  // no points in the report
    base->points = 1000;
    // Points alone are not enough: with an average of 0 there is no percentage to form, and the
    // whole summary stays empty.
    base->averagePoints = 0;
    EXPECT_EQ(factionSummary(*base, nullptr, counts), "");
    base->averagePoints = 800;
    EXPECT_EQ(factionSummary(*base, nullptr, counts),
              " ; Personen: 6, Einheiten: 3\n ; Punkte: 1000 (125.00% des Durchschnitts)\n");
    setHeroes(*base, 1, 2);
    EXPECT_EQ(factionSummary(*base, nullptr, counts),
              " ; Personen: 6, Einheiten: 3, Helden: 1/2\n"
              " ; Punkte: 1000 (125.00% des Durchschnitts)\n");

    // The previous report has no units here: every person and unit is new.
    auto previous = makeReport("Eressea", 1, 10);
    // The change in heroes is taken for both numbers, from 0/1 to 1/2, hence +1/+1. The points
    // line shows no change until the previous report has points too.
    setHeroes(*previous, 0, 1);
    EXPECT_EQ(factionSummary(*base, previous.get(), counts),
              " ; Personen: 6 (+6), Einheiten: 3 (+3), Helden: 1/2 (+1/+1)\n"
              " ; Punkte: 1000 (125.00% des Durchschnitts)\n");
    // The change is the difference of the two percentages: 1000/800 is 125 %, 900/800 is 112.5 %,
    // which leaves +12.50.
    previous->points = 900;
    previous->averagePoints = 800;
    EXPECT_EQ(factionSummary(*base, previous.get(), counts),
              " ; Personen: 6 (+6), Einheiten: 3 (+3), Helden: 1/2 (+1/+1)\n"
              " ; Punkte: 1000 (125.00% des Durchschnitts, +12.50%)\n");
    // A maximum of 0 with no heroes drops the heroes part, even though the previous report still
    // has 0/1.
    setHeroes(*base, 0, 0);
    EXPECT_EQ(factionSummary(*base, previous.get(), counts),
              " ; Personen: 6 (+6), Einheiten: 3 (+3)\n"
              " ; Punkte: 1000 (125.00% des Durchschnitts, +12.50%)\n");
}

class PassCountTest : public testing::ScriptTest {
  protected:
    // Runs the given body as OnInit and returns the header lines it produced, each closed by "|",
    // so that the number of passes and the variables seen in each can be compared as one string.
    std::string passes(int minimumPasses, const std::string& onInit) {
        settings().passCount = minimumPasses;
        // Each load gets a fresh name (t1, t2, ...), as one test may call this several times. A
        // failed load is recorded but does not end the helper, because fatal assertions need a
        // function returning void.
        EXPECT_TRUE(load("#proc OnInit\n{\n" + onInit + "\n}\n", "t" + std::to_string(++files_)));
        auto base = makeReport("Testspiel", 1, 10);
        CTemplateContext context;
        context.beginTemplate(*base);
        runScriptPasses(context, *base);
        // The report is local and dies on return, so the global pointer to it is cleared first.
        // GAME must still hold its text afterwards.
        setBaseReport(nullptr);
        EXPECT_EQ(findVariable(nullptr, "$EXECINLINE")->intPart(), 0);
        EXPECT_EQ(findGlobalOrConstant("GAME")->text(), "Testspiel");
        std::string text;
        for (const CValue& line : context.header.lines()) text += line.text() + "|";
        return text;
    }
    int files_ = 0;
};

// A minimum of 0 still gives one pass, and $EXECINLINE is 1 in the first pass only.
TEST_F(PassCountTest, PassesFollowMinPassesAndPassNum) {
    EXPECT_EQ(passes(0, "P $PASSNUM $EXECINLINE"), "P 1 1 |");
    EXPECT_EQ(passes(3, "P $PASSNUM $EXECINLINE $MINPASSES"), "P 1 1 3 |P 2 0 3 |P 3 0 3 |");
    // A script that jumps to pass 3 during pass 1 gets pass 3 next and
    // nothing after it.
    EXPECT_EQ(passes(3, "P $PASSNUM\n#if $PASSNUM==1 { $PASSNUM=3 }"), "P 1 |P 3 |");
}

// A $PASSNUM changed by the script is taken as it stands, an unchanged one is raised by one.
// Setting 1 in pass 1 changes nothing, so 2 follows; setting 1 in pass 2 leads back to 1.
TEST_F(PassCountTest, PassesEndAtTheirLimitWhenAScriptKeepsGoingBack) {
    // $PASSNUM back to 1 after every pass: 1, 2, 1, 2, ... for ever.
    const std::string text = passes(2, "P $PASSNUM\n$PASSNUM=1");
    std::string expected;
    // Even indexes are pass 1 and odd ones pass 2. The message below spells out 100, so it has to
    // be adapted along with kMaxScriptPasses.
    for (int pass = 0; pass < kMaxScriptPasses; ++pass) expected += pass % 2 ? "P 2 |" : "P 1 |";
    EXPECT_EQ(text, expected +
                        "; FEHLER: Multipass-Interpretation nach 100 Durchlaeufen abgebrochen, "
                        "$PASSNUM wird immer wieder zurueckgesetzt!\n|");
    EXPECT_EQ(errorCount(), 1u);
}

}  // namespace
}  // namespace tavelin
