// SHIP: selection by number, region list and hook context, and the values
// the ship rules add.
#include "objects/ship_object.h"

#include <gtest/gtest.h>

#include "objects/economy_test_support.h"
#include "report/schiff.h"

namespace tavelin::testing {
namespace {

class ShipObject : public EconomyTest {
  protected:
    void SetUp() override {
        EconomyTest::SetUp();
        useFixture();
        scriptContext().region = &region(0, 0);
    }
};

TEST_F(ShipObject, AttributeTable) {
    expectCases({
        {"SHIP[5k]", kInteger, "1"},
        {"SHIP[zz]", kInteger, "0"},
        {"SHIP[5k].Nummer", kString, "5k"},
        {"SCHIFF[5k].Typ", kString, "Boot"},
        {"SHIP[5k].Name", kString, "Nussschale"},
        {"SHIP[5k].Beschr", kString, ""},
        {"SHIP[5k].Kapitaen", kString, "2"},
        {"SHIP[5k].Kueste", kInteger, "-1"},
        {"SHIP[5k].Anzahl", kInteger, "1"},
        {"SHIP[5k].Schaden", kInteger, "10"},
        {"SHIP[5k].Prozent", kInteger, "0"},
        // no cargo in the report: the weights of the units on board, 78 + 80
        {"SHIP[5k].Ladung", kInteger, "158"},
        // no capacity in the report: 50 of the type, less 10 % damage
        {"SHIP[5k].MaxLadung", kInteger, "45"},
        {"SHIP[5k].Kapazitaet", kInteger, "50"},
        {"SHIP[5k].MaxGroesse", kInteger, "5"},
        {"SHIP[5k].Insassen", kInteger, "7"},
        {"SHIP[5k].EFFECTS.size", kInteger, "0"},
        {"SHIP[5k].EFFECTS[0]", kError, "Falsche Indizierung in 'ship.effects[idx]'"},
        {"SHIP[5k].nirgends", kInteger, "0"},
        {"SHIP[zz].Name", kError, "Falsche Indizierung fuer Objekt SHIP"},
        {"SHIP.Name", kError, "Objekt SHIP unterstuetzt nur einen Index"},
        {"SHIP[1,2].Name", kError, "Objekt SHIP unterstuetzt nur einen Index"},
        {"REGION.SHIP[0].Name", kString, "Nussschale"},
    });
}

TEST_F(ShipObject, CurrentShipAndTheReportsCapacity) {
    CSchiff& ship = *region(0, 0).ships.at(200);
    scriptContext().ship = &ship;
    ship.maxLoad = 30;
    expectCases({
        {"SHIP.Name", kString, "Nussschale"},
        {"SHIP.MaxLadung", kInteger, "30"},
    });
}

// The captain's faction, which the report gives as the ship's "Partei".
TEST_F(ShipObject, FactionOfTheCaptain) {
    region(0, 0).ships.at(200)->faction = 1000;
    expectCases({
        {"SHIP[5k].Partei", kString, "rs"},
        {"SHIP[5k].Kapitaen", kString, "2"},
    });
}

}  // namespace
}  // namespace tavelin::testing
