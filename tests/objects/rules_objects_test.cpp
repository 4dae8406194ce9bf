// THINGS and RACES over the fixture's game configuration.
#include "objects/objects_test_support.h"

namespace tavelin::testing {
namespace {

using RulesObjectsTest = ObjectsTest;

// Both objects take exactly one index, a name; items are found whatever the case. An unknown name
// is no error but yields a record called Unbekannt, so a script has to check the name to notice
// it. Types differ with the source: a listed weight is a float with three decimals, such as
// 50.000, while the fallback weight and an unknown attribute are integer 0. A further attribute
// after the first is rejected, and leaving the attribute out is an error too.
TEST_F(RulesObjectsTest, ItemsAndRaces) {
    expectCases(
        {
            {"THINGS['Pferd'].Gewicht", kFloat, "50.000"},
            {"THINGS['pferd'].Kapazitaet", kFloat, "20.000"},
            {"THINGS['Kraeuterbeutel'].Gewicht", kFloat, "0.100"},
            {"THINGS['Pferd'].Farbe", kInt, "0"},
            // An item the rules do not list: the fallback record.
            {"THINGS['Drache'].Name", kStr, "Unbekannt"},
            {"THINGS['Drache'].Gewicht", kInt, "0"},
            {"THINGS['Pferd'].Gewicht.x", kErr,
             "Subattribute werden fuer THINGS.<attribut> nicht unterstuetzt"},
            {"THINGS['Pferd']", kErr, "Objekt ohne Attribut benutzt"},
            {"THINGS.Gewicht", kErr, "Falsche Indizierung fuer Objekt THINGS"},
            {"THINGS['a','b'].Gewicht", kErr, "Falsche Indizierung fuer Objekt THINGS"},
            {"RACES['Orks'].Hiebwaffen", kInt, "1"},
            {"RACES['Menschen'].Einzahl", kStr, "Mensch"},
            {"RACES['Elfen'].Einzahl", kStr, "Unbekannt"},
            {"RACES['Orks'].Einzahl.x", kErr,
             "Subattribute werden fuer RACES.<attribut> nicht unterstuetzt"},
            {"RACES[1,2].Einzahl", kErr, "Falsche Indizierung fuer Objekt RACES"},
            {"RACES['Orks']", kErr, "Objekt ohne Attribut benutzt"},
        },
        eval);
}

}  // namespace
}  // namespace tavelin::testing
