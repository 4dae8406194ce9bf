// UNIT: selection by number and context, every attribute and list of the
// table with its errors, skill days without skill points, and the output
// lines scripts write.
#include "objects/unit_object.h"

#include <gtest/gtest.h>

#include "objects/economy_test_support.h"
#include "objects/unit_named_attributes.h"
#include "report/einheit.h"

namespace tavelin::testing {
namespace {

// The context pointers aim at objects of the report that useFixture() loads, so the order in SetUp
// matters: base class first, then the fixture, then the region and unit. Every test starts with
// this context, and a bare UNIT in an expression means the unit set here.
class UnitObject : public EconomyTest {
  protected:
    void SetUp() override {
        EconomyTest::SetUp();
        useFixture();
        scriptContext().region = &region(0, 0);
        // The index in UNIT[abc] is the unit number in base 36: 10*1296 + 11*36 + 12 = 13368, so
        // UNIT and UNIT[abc] pick the same unit.
        scriptContext().unit = &unit(13368);  // "abc"
    }
};

// Without an attribute the selection works as an existence test and gives 1 or 0. Asking an
// attribute of a unit that does not exist is an error instead, so scripts have to test UNIT[xyz]
// before they read from it.
TEST_F(UnitObject, SelectionAndContext) {
    expectCases({
        {"UNIT.Anzahl", kInteger, "10"},
        {"UNIT[abc].Anzahl", kInteger, "10"},
        {"EINHEIT[2].Name", kString, "Kutscher"},
        {"UNIT[zzz].Typ", kString, "Trolle"},
        {"UNIT[abc]", kInteger, "1"},
        {"UNIT[xyz]", kInteger, "0"},
        {"UNIT[xyz].Name", kError, "Falsche Indizierung fuer Objekt UNIT"},
        {"UNIT[1,2].Name", kError, "Objekt UNIT unterstuetzt nur einen Index"},
    });
    // This has to stay behind the first table, whose rows with a bare UNIT need the context.
    // Without a context unit the bare form is an error rather than 0.
    scriptContext().unit = nullptr;
    expectCases({{"UNIT.Name", kError, "Objekt UNIT ausserhalb gueltigen Kontextes"}});
}

// The free capacities may be negative: ten riders of weight 10 each on two horses that carry 40
// give 40 - 100 = -60. Walking, the same unit carries 2*20 + 10*5.4 = 94. UNIT.Region wants both
// coordinates, and a single index is an error. A combat spell beyond the end gives the integer 0,
// unlike the skill list, where such an index is an error.
TEST_F(UnitObject, AttributeTable) {
    expectCases({
        {"UNIT.Nummer", kString, "abc"},
        {"UNIT.Typ", kString, "Elfen"},
        {"UNIT.WahrerTyp", kString, ""},
        {"UNIT.Name", kString, "Reiter"},
        {"UNIT.Gewicht", kReal, "200.000"},
        {"UNIT[2].Gewicht", kReal, "78.000"},
        {"UNIT.hp", kString, "gut"},
        {"UNIT.Runde", kInteger, "300"},
        {"UNIT.Region[1,0].Name", kString, "Osten"},
        {"UNIT.Region[1,0].Terrain", kString, "Wald"},
        {"UNIT.Region[0,0].Bauern", kInteger, "1000"},
        {"UNIT.Region[1].Terrain", kError, "Falsche Indizierung in 'unit.region[dx,dy]'"},
        {"UNIT.X", kInteger, "0"},
        {"UNIT.Y", kInteger, "0"},
        {"UNIT.kap.reiten", kReal, "40.000"},
        {"UNIT.frei.reiten", kReal, "-60.000"},
        {"UNIT.kap.gehen", kReal, "94.000"},
        {"UNIT[2].frei.gehen", kReal, "137.400"},
        {"UNIT.kampfzauber.size", kInteger, "1"},
        {"UNIT.kampfzauber[0].name", kString, "Feuerball"},
        {"UNIT.kampfzauber[0].level", kInteger, "3"},
        {"UNIT.kampfzauber[1].name", kInteger, "0"},
        {"UNIT.kampfzauber[0].key", kInteger, "0"},
        {"UNIT.kampfzauber[0].key[0]", kInteger, "7"},
    });
}

// A skill can be reached in three ways: by position in UNIT.talente, by name below it, and
// directly as UNIT.Hiebwaffen. By name below the list, no index gives the 300 days and [1] the
// level 2, while a skill the unit lacks gives 0. Positions must be integers inside the list, so
// 1.0 is refused although the list has an entry 1. Days come from the report here, which leaves
// mod and punkte of a list entry without a value.
TEST_F(UnitObject, Skills) {
    expectCases({
        {"UNIT.talente.size", kInteger, "2"},
        {"UNIT.talente[0].name", kString, "Hiebwaffen"},  // best first
        {"UNIT.talente[0].stufe", kInteger, "2"},
        {"UNIT.talente[0].tage", kInteger, "300"},
        {"UNIT.talente[1].name", kString, "Reiten"},
        {"UNIT.talente[0].mod", kNoValue, ""},
        {"UNIT.talente[0].punkte", kNoValue, ""},
        {"UNIT.talente[2].name", kError, "Falsche Indizierung in 'unit.talente[idx]'"},
        {"UNIT.talente[1.0].name", kError, "Falsche Indizierung in 'unit.talente[idx]'"},
        {"UNIT.talente[0].wert", kError, "Unbekanntes Subattribut fuer 'unit.talente'"},
        {"UNIT.talente.Hiebwaffen", kInteger, "300"},
        {"UNIT.talente.Hiebwaffen[1]", kInteger, "2"},
        {"UNIT.talente.Hiebwaffen[2]", kInteger, "0"},
        {"UNIT.talente.Hiebwaffen[3]", kInteger, "0"},
        {"UNIT.talente.Magie", kInteger, "0"},
        {"UNIT.talente.Hiebwaffen.x", kError, "Unbekanntes Subattribut fuer 'unit.talente'"},
        {"UNIT.Hiebwaffen.Stufe", kInteger, "2"},
        {"UNIT.Hiebwaffen.Tage", kInteger, "300"},
        {"UNIT.Hiebwaffen.punkte", kInteger, "300"},
        {"UNIT.Hiebwaffen.Mod", kInteger, "0"},  // no skill, no item, no tag
        {"UNIT.Hiebwaffen", kInteger, "0"},
        {"UNIT.Reiten.Stufe", kInteger, "1"},
        {"UNIT.Magie.Stufe", kInteger, "0"},
    });
}

// With the switch on, days are computed instead of read. Ten persons at level 2 without a modifier
// give 10*(2+1)*2*15 = 900. Three dwarves at level 1 with modifier 1 give 3*(0+1)*0*15 = 0. The
// 300 that counted as days before is now shown as Mod, while UNIT.talente.Hiebwaffen goes on
// giving the plain 300.
TEST_F(UnitObject, SkillDaysOfAReportWithoutSkillPoints) {
    settings().switches.add(Switch::NoSkillPoints);
    expectCases({
        // persons x (level - race modifier + 1) x (level - modifier) x 15
        {"UNIT.Hiebwaffen.Tage", kInteger, "900"},
        {"UNIT.talente[0].tage", kInteger, "900"},
        {"UNIT[2].Hiebwaffen.Tage", kInteger, "0"},  // dwarves' modifier 1 at level 1
        {"UNIT.Hiebwaffen.Mod", kInteger, "300"},
        {"UNIT.talente[0].mod", kInteger, "300"},
        {"UNIT.talente.Hiebwaffen", kInteger, "300"},
    });
}

// The result is held within the int32_t range, and its sign follows the persons. An ordinary row
// is 2*(3+1)*3*15 = 360. The row with the lowest level shows why negative levels must be cut off
// before multiplying: level and level + 1 are both negative, so their product would be a huge
// positive number of days.
TEST_F(UnitObject, SkillDaysOfAbsurdUnitsStayInRange) {
    settings().switches.add(Switch::NoSkillPoints);
    CEinheit& u = unit(13368);  // Elfen: no race rule, no modifier
    // The lowest value is written as a subtraction because 2147483648 does not fit a 32-bit int,
    // so negating that literal would not give an int32_t constant.
    const int32_t kMax = 2147483647, kMin = -2147483647 - 1;
    const struct {
        int32_t persons, level, days;
    } cases[] = {
        // A level below the race's bonus is no level learnt: no days.
        {kMax, kMax, kMax}, {kMax, kMin, 0}, {kMin, kMax, kMin}, {2, 3, 360}, {kMax, 0, 0},
    };
    for (const auto& c : cases) {
        u.persons = c.persons;
        EXPECT_EQ(skillDays(u, 0, c.level, "Hiebwaffen"), c.days) << c.persons << " " << c.level;
    }
}

// Valid positions run from 0 to size - 1, so on the empty OUTPUT list even [0] is an error when
// read. GRUPPE alone tells whether the unit has a group, and only then may its name be asked. For
// items an unknown subattribute is reported before a missing index: GEGENSTAENDE.wert complains
// about wert, GEGENSTAENDE.name about the index.
TEST_F(UnitObject, Lists) {
    expectCases({
        {"UNIT.COMMANDS.size", kInteger, "2"},
        {"UNIT.COMMANDS[1]", kString, "// #call tuwas"},
        {"UNIT.COMMANDS[2]", kError, "Falsche Indizierung in 'unit.commands[idx]'"},
        {"UNIT.OUTPUT.size", kInteger, "0"},
        {"UNIT.OUTPUT[0]", kError, "Falsche Indizierung in 'unit.output[idx]'"},
        {"UNIT.EFFECTS.size", kInteger, "1"},
        {"UNIT.EFFECTS[0]", kString, "Segen"},
        {"UNIT.EFFECTS[1]", kError, "Falsche Indizierung in 'unit.effects[idx]'"},
        {"UNIT.EINHEITSBOTSCHAFTEN.size", kInteger, "1"},
        {"UNIT.EINHEITSBOTSCHAFTEN[0]", kString, "Hallo"},
        {"UNIT.EINHEITSBOTSCHAFTEN[3]", kError,
         "Falsche Indizierung in 'unit.einheitsbotschaften[idx]'"},
        {"UNIT.GRUPPE", kInteger, "1"},
        {"UNIT[2].GRUPPE", kInteger, "0"},
        {"UNIT.GRUPPE.name", kString, "Wache"},
        {"UNIT[2].GRUPPE.name", kError, "Es existiert kein Subobjekt 'unit.gruppe'"},
        {"UNIT[2].GEGENSTAENDE.size", kInteger, "3"},
        {"UNIT[2].GEGENSTAENDE[1].name", kString, "Schwert"},
        {"UNIT[2].GEGENSTAENDE[1].anzahl", kInteger, "3"},
        {"UNIT[2].GEGENSTAENDE[3].name", kError, "Falsche Indizierung in 'unit.gegenstaende[idx]'"},
        {"UNIT[2].GEGENSTAENDE.name", kError, "Falsche Indizierung in 'unit.gegenstaende[idx]'"},
        {"UNIT[2].GEGENSTAENDE[0].wert", kError,
         "Unbekanntes Subattribut fuer 'unit.gegenstaende'"},
        {"UNIT[2].GEGENSTAENDE.wert", kError, "Unbekanntes Subattribut fuer 'unit.gegenstaende'"},
    });
}

// A name found nowhere gives the integer 0 and no error, so a misspelt attribute in a script goes
// unnoticed. The type can therefore change with the unit: Bauwerk is a string such as 2s for a
// unit in a building and the integer 0 for one without.
TEST_F(UnitObject, NamedAttributes) {
    expectCases({
        {"UNIT.Pferd", kInteger, "2"},
        {"UNIT[2].Schwert", kInteger, "3"},
        {"UNIT[2].Silber", kInteger, "500"},
        {"UNIT.Silber", kInteger, "0"},
        {"UNIT.Tarnung", kInteger, "2"},
        {"UNIT.Aura", kInteger, "-1"},
        {"UNIT.Partei", kString, "rs"},
        {"UNIT.Bauwerk", kString, "2s"},
        {"UNIT[2].Bauwerk", kInteger, "0"},
        {"UNIT[2].Schiff", kString, "5k"},
        {"UNIT.Position", kInteger, "1"},
        {"UNIT[2].Position", kInteger, "1"},
        {"UNIT[zzz].Position", kInteger, "4"},
        {"UNIT[2].privat", kString, "geheim"},
        {"UNIT[2].beschr", kString, "Ein Wagen"},
        {"UNIT.parteiname", kString, "Testpartei"},
        {"UNIT.status", kString, "+"},
        {"UNIT[zzz].parteiname", kString, "Nachbarn"},
        {"UNIT[zzz].status", kString, "-"},
        {"UNIT[def].parteiname", kString, "unbekannt"},
        {"UNIT.temp", kInteger, "0"},
        {"UNIT[2].alias", kString, "9"},
        {"UNIT.hasmetas", kInteger, "1"},
        {"UNIT[2].hasmetas", kInteger, "0"},
        {"UNIT.wunsch", kString, "rot"},
        {"UNIT.nirgends", kInteger, "0"},
    });
}

// Writing at the position equal to the size appends a line, and writing at a lower one replaces
// it. The assignment itself yields the value written. The output lines live in the unit's
// comments, so the reference held here sees what the expressions write.
TEST_F(UnitObject, WritingOutputLines) {
    CValArray& lines = unit(13368).comments.edit();
    expectCases({{"UNIT.OUTPUT[UNIT.OUTPUT.size]='erste'", kString, "erste"}});
    EXPECT_TRUE(lines.changed());
    expectCases({
        {"UNIT.OUTPUT[UNIT.OUTPUT.size]='zweite'", kString, "zweite"},
        {"UNIT.OUTPUT[0]='neu'", kString, "neu"},
        {"UNIT.OUTPUT.size", kInteger, "2"},
    });
    // Stops the test on a wrong count, as the next two checks index the lines without a range
    // check of their own.
    ASSERT_EQ(lines.lineCount(), 2u);
    EXPECT_EQ(lines.lines()[0].text(), "neu");
    EXPECT_EQ(lines.lines()[1].text(), "zweite");

    // The writes above have set the mark, so it is cleared to let the next check see the effect of
    // reading alone.
    lines.setChanged(false);
    expectCases({{"UNIT.OUTPUT[1]", kString, "zweite"}});
    EXPECT_FALSE(lines.changed()) << "reading a line does not mark the list";
    const EntityOutcome whole = eval("UNIT.OUTPUT");
    EXPECT_EQ(static_cast<int>(whole.type), static_cast<int>(ValueType::Array));
    EXPECT_TRUE(lines.changed()) << "the whole list may be changed through its reference";
}

// The list is empty, so position 0 would append and 1 is the first position refused for writing.
// The object is called directly, with true asking for write access, to check its own error value
// before the evaluator handles it.
TEST_F(UnitObject, WritingBeyondTheEndIsAnError) {
    PathPart unitPart{"UNIT", {}};
    PathPart output{"OUTPUT", {CValue::integer(1)}};
    const ObjectPath path{unitPart, output};
    const CValue result = unitObject(PathView(path), ObjectScope{}, true);
    EXPECT_EQ(result.text(), "Falsche Indizierung in 'unit.output[idx]'");
    EXPECT_TRUE(result.isError());
    EXPECT_EQ(unit(13368).comments.get().lineCount(), 0u);
}

// The same failure is followed through two layers: evaluate() returns -1 and leaves the object's
// text in result, and a running script puts that text behind its line number and the expression.
TEST_F(UnitObject, AssignmentErrorsShowTheObjectsText) {
    CValue result;
    bool isAssignment = false;
    EXPECT_EQ(evaluate(nullptr, "UNIT.OUTPUT[UNIT.OUTPUT.size+1]='x'", result, isAssignment, false,
                       false),
              -1);
    EXPECT_EQ(result.text(), "Falsche Indizierung in 'unit.output[idx]'");
    // An attribute that is no target at all keeps the evaluator's text.
    expectCases({{"UNIT.Name='x'", kError,
                  "Fehlerhafte Zuweisung, 'UNIT' ist kein gueltiges Zuweisungsziel."}});
    // In a script the diagnostic names the object's text too.
    EXPECT_EQ(runMain("UNIT.OUTPUT[2,3]='x'"),
              "; t(3) : FEHLER: Ausdruck ungueltig 'UNIT.OUTPUT[2,3]='x'': "
              "Falsche Indizierung in 'unit.output[idx]'");
    // None of the refused assignments may have left a line behind.
    EXPECT_EQ(unit(13368).comments.get().lineCount(), 0u);
}

// One procedure appends nine lines: four for the units of the region, four for those of the whole
// report and one summary. The two loops list the same units in different order. Those of the
// report come by ascending number, so 2 stands before abc, whereas the region begins with abc, the
// Reiter.
TEST_F(UnitObject, MetaCommandsEndToEnd) {
    ASSERT_TRUE(load(
        "#proc Main\n{\n"
        "$i=0\n"
        "#while $i<REGION.UNIT.size { UNIT.OUTPUT[UNIT.OUTPUT.size]=REGION.UNIT[$i].Name+':'+"
        "REGION.UNIT[$i].Anzahl: $i=$i+1 }\n"
        "$j=0\n"
        "#while $j<db.UNIT.size { UNIT.OUTPUT[UNIT.OUTPUT.size]=db.UNIT[$j].Nummer: $j=$j+1 }\n"
        "UNIT.OUTPUT[UNIT.OUTPUT.size]=''+UNIT.Anzahl+' '+UNIT.Hiebwaffen.Stufe+' '+UNIT.Pferd+' '+"
        "REGION.Bauern\n"
        "}\n"));
    EXPECT_EQ(runProcedure(), "");
    EXPECT_EQ(joinLines(unit(13368).comments),
              "Reiter:10\nKutscher:3\nFremde:4\nUnbekannte:1\n"
              "2\nabc\ndef\nzzz\n"
              "10 2 2 1000");
    EXPECT_EQ(err(), "");
}

}  // namespace
}  // namespace tavelin::testing
