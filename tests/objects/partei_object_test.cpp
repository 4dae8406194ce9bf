// PARTEI over the fixture's faction table: number texts in the faction
// base, alliances, index errors.
#include "objects/objects_test_support.h"

namespace tavelin::testing {
namespace {

using ParteiObjectTest = ObjectsTest;

TEST_F(ParteiObjectTest, Factions) {
    expectCases(
        {
            // Faction 1234 is "ya" in base 36, 5678 is "4dq".
            {"PARTEI[ya]", kInt, "1"},
            {"PARTEI[YA].nummer", kStr, "ya"},
            {"PARTEI[ya].Parteiname", kStr, "Adler"},
            {"PARTEI[ya].locale", kStr, "de"},
            {"PARTEI[ya].unbekannt", kInt, "0"},
            {"PARTEI[ya].allianz[4dq]", kInt, "10"},
            {"PARTEI[ya].allianz[ya]", kInt, "0"},
            {"PARTEI[4dq].Parteiname", kStr, "Freunde"},
            {"PARTEI[zz]", kInt, "0"},
            {"PARTEI[zz].nummer", kErr, "Falsche Indizierung fuer Objekt PARTEI"},
            {"PARTEI[-1]", kErr, "Falsche Indizierung fuer Objekt PARTEI"},
            {"PARTEI[ya,1]", kErr, "Falsche Indizierung fuer Objekt PARTEI"},
            {"PARTEI.nummer", kErr, "Falsche Indizierung fuer Objekt PARTEI"},
        },
        eval);
}

}  // namespace
}  // namespace tavelin::testing
