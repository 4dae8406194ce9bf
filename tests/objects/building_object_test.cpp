// BUILDING: selection, the attribute table and the castle bonus.
#include "objects/building_object.h"

#include <gtest/gtest.h>

#include "objects/economy_test_support.h"
#include "report/bauwerk.h"

namespace tavelin::testing {
namespace {

// Evaluates building paths as a script would and compares type and text of the results. Script
// keys are base 36, so 2s is building 100 and 2t is building 101. The current region is set after
// the fixture is loaded, since it points into that report, and REGION without an index depends on
// it.
class BuildingObject : public EconomyTest {
  protected:
    void SetUp() override {
        EconomyTest::SetUp();
        useFixture();
        scriptContext().region = &region(0, 0);
    }
};

TEST_F(BuildingObject, AttributeTable) {
    // Two index styles meet here: BUILDING takes the building number, while REGION.BUILDING takes
    // a position counted from zero, so [1] is building 101. The one effect of 2s makes index 1 the
    // first invalid one.
    expectCases({
        {"BUILDING[2s]", kInteger, "1"},
        {"BUILDING[2s].Nummer", kString, "2s"},
        {"BURG[2s].Typ", kString, "Turm"},
        {"BUILDING[2s].Name", kString, "Wachturm"},
        {"BUILDING[2s].Beschr", kString, ""},
        {"BUILDING[2s].Besitzer", kString, "abc"},
        {"BUILDING[2s].Belagerer", kString, "0"},
        {"BUILDING[2s].Groesse", kInteger, "20"},
        {"BUILDING[2s].Unterhalt", kInteger, "40"},
        {"BUILDING[2t].Unterhalt", kInteger, "100"},  // from the building rule
        {"BUILDING[2s].Insassen", kInteger, "10"},
        {"BUILDING[2s].EFFECTS.size", kInteger, "1"},
        {"BUILDING[2s].EFFECTS[0]", kString, "Wachsam"},
        {"BUILDING[2s].EFFECTS[1]", kError, "Falsche Indizierung in 'building.effects[idx]'"},
        {"BUILDING[zz].Name", kError, "Falsche Indizierung fuer Objekt BUILDING"},
        {"BUILDING.Name", kError, "Objekt BUILDING unterstuetzt nur einen Index"},
        {"REGION.BUILDING[1].Name", kString, "Licht"},
    });
    // This has to follow the table above, which expects BUILDING without an index to fail as long
    // as no current building is set.
    scriptContext().building = region(0, 0).buildings.at(101);
    expectCases({{"BUILDING.Name", kString, "Licht"}});
}

TEST_F(BuildingObject, CastleBonusByType) {
    // A reference into the loaded report, so each type assigned below is what the next evaluation
    // of 2t sees. The bonus must therefore follow the present type and not a value kept from an
    // earlier case.
    CBauwerk& building = *region(0, 0).buildings.at(101);
    struct Case {
        const char* type;
        const char* bonus;
    };
    const Case cases[] = {
        {"Turm", "2"},                        // a castle stage with a size
        {"Festung", "4"},     {"Burg", "0"},  // a castle, but the stages do not list "Burg"
        {"Grundmauern", "0"},                 // listed with size 0: no castle
        {"Leuchtturm", "0"},                  // no castle at all
    };
    for (const Case& c : cases) {
        building.type = c.type;
        EXPECT_EQ(eval("BUILDING[2t].Bonus").text, c.bonus) << c.type;
    }
}

// The owner's faction, which the report gives as the building's "Partei".
TEST_F(BuildingObject, FactionOfTheOwner) {
    region(0, 0).buildings.at(100)->faction = 1000;
    expectCases({{"BUILDING[2s].Partei", kString, "rs"}});
}

}  // namespace
}  // namespace tavelin::testing
