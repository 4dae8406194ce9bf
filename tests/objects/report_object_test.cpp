// REPORT over the fixture reports: the base report with its lists, and
// REPORT[dr] with the per-turn tables of both turns.
#include "objects/entity_objects.h"
#include "objects/objects_test_support.h"
#include "report/einheit.h"

namespace tavelin::testing {
namespace {

using ReportObjectTest = ObjectsTest;

// REPORT without an index reads the base report that SetUp chose. The lists are counted from 0, so
// with four regions index 3 is the last and 4 gives the error text, as does a quoted '0'. A bare
// element tells whether it exists: MESSAGE[3] past the three messages answers 0, and an error
// comes up once an attribute is asked of it. OPTIONEN differs, since OPTIONEN[0] without a
// subattribute is already an error.
TEST_F(ReportObjectTest, BaseReport) {
    expectCases(
        {
            {"REPORT.Runde", kInt, "300"},
            {"REPORT.Partei", kStr, "ya"},
            {"REPORT.Rekrutierungskosten", kInt, "50"},
            {"REPORT.Personen", kInt, "12"},
            {"REPORT.Spiel", kStr, "Eressea"},
            {"REPORT.fixturetag", kStr, "ja"},
            {"REPORT.gibtesnicht", kInt, "0"},
            {"REPORT.REGION.SIZE", kInt, "4"},
            {"REPORT.REGION[0].Name", kStr, "Anfang"},
            {"REPORT.REGION[0]", kInt, "1"},
            {"REPORT.REGION[4]", kErr, "Index von Objekt REPORT.REGION[] korrupt"},
            {"REPORT.REGION['0']", kErr, "Index von Objekt REPORT.REGION[] korrupt"},
            {"REPORT.REGION[0,1]", kErr, "Objekt REPORT.REGION unterstuetzt nur einen Index"},
            {"REPORT.PARTEI.SIZE", kInt, "2"},
            {"REPORT.PARTEI[0].nummer", kStr, "ya"},
            {"REPORT.PARTEI[1].Parteiname", kStr, "Freunde"},
            {"REPORT.PARTEI[2].nummer", kErr, "Index von REPORT.PARTEI[2] korrupt"},
            {"REPORT.GRUPPE.SIZE", kInt, "1"},
            {"REPORT.GRUPPE[0].name", kStr, "Wache"},
            {"REPORT.GRUPPE[0].nummer", kStr, "7"},
            {"REPORT.GRUPPE[-1].name", kErr, "Index von REPORT.GRUPPE[-1] korrupt"},
            {"REPORT.OPTIONEN.SIZE", kInt, "2"},
            {"REPORT.OPTIONEN[0].NAME", kStr, "AUSWERTUNG"},
            {"REPORT.OPTIONEN[0].AKTIV", kInt, "1"},
            {"REPORT.OPTIONEN[1].NAME", kStr, "ZUGVORLAGE"},
            {"REPORT.OPTIONEN[1].AKTIV", kInt, "0"},
            {"REPORT.OPTIONEN[2].NAME", kErr, "Index von Objekt REPORT.OPTIONEN[] korrupt"},
            {"REPORT.OPTIONEN[0]", kErr, "Unbekanntes Subattribut von REPORT.OPTIONEN[]"},
            {"REPORT.OPTIONEN[0,1].NAME", kErr, "Objekt REPORT.OPTIONEN unterstuetzt nur einen Index"},
            // The faction message, the end of the global messages, the
            // region message.
            {"REPORT.MESSAGE.SIZE", kInt, "3"},
            {"REPORT.MESSAGE[0].rendered", kStr, "Eine Parteimeldung."},
            {"REPORT.MESSAGE[0].section", kStr, "events"},
            {"REPORT.MESSAGE[1].type", kInt, "-2"},
            {"REPORT.MESSAGE[1].section", kStr, "dummy"},
            {"REPORT.MESSAGE[3]", kInt, "0"},
            {"REPORT.MESSAGE[3].rendered", kErr, "Index von REPORT.MESSAGE[] korrupt"},
            {"REPORT.MESSAGE", kErr, "Objekt REPORT.MESSAGE unterstuetzt nur einen Index"},
        },
        eval);
}

// The index of REPORT is an offset from the newest turn: 0 is turn 300, -1 is turn 299, and 1 or
// -2 have no report and answer 0. Behind it, REGION with one index takes a list position, with two
// or three the coordinates. So in turn 299 REGION[1] and REGION[2,0] both lead to the region at x
// = 2. Report attributes such as Runde are refused here, though plain REPORT knows them.
TEST_F(ReportObjectTest, Turns) {
    expectCases(
        {
            {"REPORT[0]", kInt, "1"},
            {"REPORT[1]", kInt, "0"},
            {"REPORT[-1]", kInt, "1"},
            {"REPORT[-2]", kInt, "0"},
            {"REPORT[0,1]", kErr, "Objekt REPORT unterstuetzt nur einen Index"},
            {"REPORT[0].REGION.SIZE", kInt, "4"},
            // Ascending coordinates: (0,0) (0,1) (1,0) (5,5).
            {"REPORT[0].REGION[2].X", kInt, "1"},
            {"REPORT[0].REGION[3].Terrain", kStr, "Schemen"},
            {"REPORT[-1].REGION.SIZE", kInt, "2"},
            {"REPORT[-1].REGION[1].X", kInt, "2"},
            {"REPORT[-1].REGION[0].Name", kStr, "Alt"},
            {"REPORT[-1].REGION[2]", kErr, "Index in REPORT[dr].REGION[idx] korrupt"},
            {"REPORT[-2].REGION[0]", kErr, "Index in REPORT[dr].REGION[idx] korrupt"},
            {"REPORT[-1].REGION[2,0].Name", kStr, "Fernwald"},
            {"REPORT[-1].REGION[0,0,0].Name", kStr, "Alt"},
            {"REPORT[-1].REGION[0,1]", kInt, "0"},
            {"REPORT[-1].REGION[0,1].Name", kErr,
             "Objekt REGION ausserhalb des gueltigen Kontextes benutzt"},
            {"REPORT[-1].REGION.Name", kErr,
             "Objekt REPORT[dr].REGION[x,y[,z]] braucht zwei oder drei Indizes"},
            {"REPORT[-1].UNIT.Name", kErr, "Objekt REPORT[dr].UNIT[enr] braucht einen Index"},
            {"REPORT[0].MESSAGE.SIZE", kInt, "3"},
            {"REPORT[0].MESSAGE[2].rendered", kStr, "Eine Regionsmeldung."},
            {"REPORT[0].MESSAGE[3].rendered", kErr, "Index von REPORT.MESSAGE[] korrupt"},
            {"REPORT[-1].MESSAGE.SIZE", kInt, "1"},
            {"REPORT[0].MESSAGE", kErr, "Objekt REPORT.MESSAGE unterstuetzt nur einen Index"},
            {"REPORT[0].Runde", kErr, "Unbekanntes Subattribut oder Subobjekt fuer REPORT[dr]"},
        },
        eval);
}

TEST_F(ReportObjectTest, TurnRegionsWalkedBackAndForth) {
    // The kept position must not change which region an index names.
    const char* order[] = {"0", "0", "1", "5"};
    // The walk goes up, steps back, and jumps from 1 to 3, from 3 to 0 and back to 3, so a
    // position kept from the previous call is tried in both directions and across gaps.
    for (int i : {0, 1, 2, 3, 2, 1, 3, 0, 3})
        EXPECT_EQ(eval("REPORT[0].REGION[" + std::to_string(i) + "].X").text, order[i]) << i;
    // Changing the turn must not reuse the position kept for the other one: index 1 is x = 2 in
    // turn 299 but x = 0 in turn 300.
    EXPECT_EQ(eval("REPORT[-1].REGION[1].X").text, "2");
    EXPECT_EQ(eval("REPORT[0].REGION[3].X").text, "5");
    // Two turns walked side by side.
    for (int i : {0, 1, 2, 3}) {
        EXPECT_EQ(eval("REPORT[0].REGION[" + std::to_string(i) + "].X").text, order[i]) << i;
        // Turn 299 has just two regions, so i % 2 keeps the index in range: for i = 3 it asks for
        // region 1 and expects x = 2.
        EXPECT_EQ(eval("REPORT[-1].REGION[" + std::to_string(i % 2) + "].X").text,
                  i % 2 ? "2" : "0")
            << i;
    }
}

TEST_F(ReportObjectTest, TurnMessagesWalkedBackAndForth) {
    // The three messages of the newest turn, in the order they were read.
    const char* texts[] = {"Eine Parteimeldung.", "", "Eine Regionsmeldung."};
    // The middle entry is the end of the global messages, with type -2 and no rendered text, hence
    // the empty string at index 1 of the texts.
    const char* types[] = {"1000", "-2", "1000"};
    // Besides single steps the order holds a repeat (2, 2) and a jump from 2 to 0.
    for (int i : {0, 1, 2, 1, 0, 2, 2, 0, 1}) {
        const std::string at = "REPORT[0].MESSAGE[" + std::to_string(i) + "]";
        EXPECT_EQ(eval(at + ".rendered").text, texts[i]) << i;
        // The second read asks for the same index again, so a lookup that moved on after the first
        // one would show up here.
        EXPECT_EQ(eval(at + ".type").text, types[i]) << i;
    }
    EXPECT_EQ(eval("REPORT[-1].MESSAGE[0]").text, "1");
    EXPECT_EQ(eval("REPORT[0].MESSAGE[1]").text, "1");
}

TEST_F(ReportObjectTest, RegionsOfTheReportPassWritingOn) {
    installEntityObjects();
    // Region (0,0) lists units 100 (2s), 101 (2t) and 200 (5k, foreign).
    CEinheit* own = base_->units.at(100);
    CEinheit* second = base_->units.at(101);
    // The last target starts with a bare UNIT, which has no number and takes the unit from the
    // script context.
    scriptContext().unit = second;
    // The order of the rows matters. Each unit is written at OUTPUT[0] first and at OUTPUT[1]
    // later, so each write adds the next line and the new text is the last one when it is checked.
    const struct {
        const char* target;
        CEinheit* unit;
    } cases[] = {
        {"REPORT.REGION[0].UNIT[0].OUTPUT[0]", own},
        {"REPORT[0].REGION[0].UNIT[1].OUTPUT[0]", second},
        {"REPORT[0].REGION[0,0].UNIT[0].OUTPUT[1]", own},
        {"UNIT.Region[0,0].UNIT[1].OUTPUT[1]", second},
    };
    for (const auto& c : cases) {
        // The text names its own target, so a line that landed on the wrong unit, or was left from
        // an earlier row, cannot pass for the right one.
        const std::string line = std::string("von ") + c.target;
        EXPECT_EQ(eval(std::string(c.target) + "='" + line + "'").text, line) << c.target;
        const auto& lines = c.unit->comments.lines();
        // Must stop the test here, as back() on an empty list is undefined.
        ASSERT_FALSE(lines.empty()) << c.target;
        EXPECT_EQ(lines.back().text(), line) << c.target;
    }
    // Two writes per unit leave exactly two lines: nothing was overwritten, doubled or given to
    // the other unit.
    EXPECT_EQ(own->comments.get().lineCount(), 2u);
    EXPECT_EQ(second->comments.get().lineCount(), 2u);
    EXPECT_TRUE(own->comments.get().changed());
}

TEST_F(ReportObjectTest, WithoutBaseReport) {
    // Only the base report is taken away. The databases built in SetUp stay, which is why
    // REPORT[0] still answers 1 while plain REPORT fails.
    setBaseReport(nullptr);
    expectCases(
        {
            {"REPORT.Runde", kErr, "Objekt REPORT ausserhalb des gueltigen Kontextes benutzt"},
            {"REPORT[0]", kInt, "1"},
        },
        eval);
}

// A current report carries no message types; each message names its own
// section, which scripts read as for a listed type.
TEST_F(ReportObjectTest, SectionsOfMessagesWithoutTypes) {
    // The report belongs to this test and is destroyed when it ends.
    auto current = loadReport(eresseaHeader(69, 1300) +
                              "PARTEI 5\n1;Punkte\n"
                              "MESSAGE 1\n26679501;type\n\"battle\";section\n\"Kampf.\";rendered\n"
                              "MESSAGE 2\n99;type\n\"Ohne Abschnitt.\";rendered\n"
                              "REGION 0 0\n\"Ebene\";Terrain\n");
    setBaseReport(current.get());
    expectCases(
        {
            {"REPORT.MESSAGE[0].section", kStr, "battle"},
            {"REPORT.MESSAGE[1].section", kStr, ""},
            {"REPORT.MESSAGE[2].section", kStr, "dummy"},  // the end of the global messages
        },
        eval);
    // Puts the fixture's report back while the local one still exists; otherwise the base report
    // would point to a destroyed object until TearDown clears it.
    setBaseReport(base_);
}

TEST_F(ReportObjectTest, PlainTextMessages) {
    // A report without message blocks counts its plain message texts.
    base_->messages.clear();
    // Both entries count for SIZE, yet the one with 0 and an empty text answers 0 like the missing
    // index 2. The type reads 0 even for the entry numbered 1. REPORT[0] does not fall back on
    // these texts and gives None.
    base_->textMessages = {{1, "Ein Text."}, {0, ""}};
    expectCases(
        {
            {"REPORT.MESSAGE.SIZE", kInt, "2"},
            {"REPORT.MESSAGE[0]", kInt, "1"},
            {"REPORT.MESSAGE[0].rendered", kStr, "Ein Text."},
            {"REPORT.MESSAGE[0].type", kInt, "0"},
            {"REPORT.MESSAGE[1]", kInt, "0"},
            {"REPORT.MESSAGE[2]", kInt, "0"},
            {"REPORT.MESSAGE[2].rendered", kErr, "Index von REPORT.MESSAGE[] korrupt"},
            {"REPORT[0].MESSAGE[0].rendered", kNone, ""},
        },
        eval);
}

}  // namespace
}  // namespace tavelin::testing
