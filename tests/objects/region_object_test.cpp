// REGION and GRENZE over the fixture reports: the two views, every list
// attribute with its index errors, pool, prices, messages and the region
// attributes by name.
#include "objects/objects_test_support.h"
#include "objects/script_context.h"

namespace tavelin::testing {
namespace {

// Evaluates script expressions against two loaded reports and compares the type and the exact text
// of what comes back. A table of cases goes to expectCases, which passes each expression through
// eval to the script evaluator. Paths without coordinates start from the region that SetUp puts
// into scriptContext(), while REGION[x,y] finds its region through the loaded reports, so clearing
// the context separates the two routes. Error texts are compared in full, so rewording a message
// in the object code breaks these tables.
class RegionObjectTest : public ObjectsTest {
  protected:
    // The base SetUp has to run first, because regionAt reads base_, which is null until the
    // reports are loaded. Without a current region a bare REGION gives an error and GRENZE finds
    // nothing.
    void SetUp() override {
        ObjectsTest::SetUp();
        scriptContext().region = regionAt(0, 0);
    }
};

// Names are matched without regard to case, and an unknown attribute gives integer 0 instead of an
// error, so a misspelt name in a script reads as a plain zero. Einheiten counts 3 units, foreign
// ones included, while Personen and Silberpool leave the foreign unit out. The negative Gewinn
// agrees with 885 workplaces x wage 11 = 9735, less 10 for each of the 1000 peasants: -265.
TEST_F(RegionObjectTest, CurrentRegionAttributes) {
    expectCases(
        {
            {"REGION.Name", kStr, "Anfang"},
            {"region.beschr", kStr, "Eine weite Ebene."},
            {"REGION.X", kInt, "0"},
            {"REGION.Terrain", kStr, "Ebene"},
            {"REGION.Land", kInt, "1"},
            {"REGION.Runde", kInt, "300"},
            // Own units stand here: the terrain's own-units character.
            {"REGION.Char", kStr, "P"},
            {"REGION.Bauern", kInt, "1000"},
            {"REGION.Lohn", kInt, "11"},
            {"REGION.Unterhalt", kInt, "0"},
            // Resource blocks come before the region's own tags.
            {"REGION.Baeume", kInt, "100"},
            {"REGION.Eisen", kInt, "30"},
            {"REGION.Insel", kStr, "Hauptinsel"},
            {"REGION.verorkt", kInt, "1"},
            // Terrain 1000 - 100 trees x 1 - 30 iron x 0.5.
            {"REGION.arbeitsplaetze", kInt, "885"},
            {"REGION.Gewinn", kInt, "-265"},
            {"REGION.Einnahmen", kInt, "0"},
            {"REGION.visibility", kStr, "hoch"},
            {"REGION.gibtesnicht", kInt, "0"},
            // Known only to the older record of the same coordinates.
            {"REGION.chronik", kStr, "aus alter Zeit"},
            {"REGION.Einheiten", kInt, "3"},
            {"REGION.UNIT.SIZE", kInt, "3"},
            {"REGION.einheit.size", kInt, "3"},
            {"REGION.Bauwerke", kInt, "1"},
            {"REGION.BURG.SIZE", kInt, "1"},
            {"REGION.Schiffe", kInt, "1"},
            {"REGION.SCHIFF.SIZE", kInt, "1"},
            // Persons and silver count the own faction's units only.
            {"REGION.Personen", kInt, "4"},
            {"REGION.Silberpool", kInt, "150"},
            {"REGION.Name.x", kInt, "0"},
        },
        eval);
}

// Valid positions run from 0 to size - 1, so the single border is GRENZE[0] and GRENZE[1] is an
// error; an empty list rejects even 0. Positions must be numbers: '0' fails for GRENZE and UNIT.
// RESOURCE also takes a name, and there a missing name gives 0 while a position past the end is an
// error. The messages use fixed names and not the script's spelling: BURG[1] is reported as
// BUILDING[].
TEST_F(RegionObjectTest, Lists) {
    expectCases(
        {
            {"REGION.GRENZE.SIZE", kInt, "1"},
            {"REGION.GRENZE[0]", kInt, "1"},
            {"REGION.GRENZE[0].Typ", kStr, "Strasse"},
            {"REGION.GRENZE[0].Richtung", kInt, "2"},
            {"REGION.GRENZE[0].Prozent", kInt, "80"},
            {"REGION.GRENZE[0].EFFECTS.size", kInt, "0"},
            {"REGION.GRENZE[1]", kErr, "Index von Objekt REGION.GRENZE[] korrupt"},
            {"REGION.GRENZE['0'].Typ", kErr, "Index von Objekt REGION.GRENZE[] korrupt"},
            {"REGION.GRENZE[0,1]", kErr, "Objekt REGION.GRENZE unterstuetzt nur einen Index"},
            {"REGION.DURCHREISE.size", kInt, "1"},
            {"REGION.DURCHREISE[0]", kStr, "Wanderer (wand)"},
            {"REGION.DURCHREISE[1]", kErr, "Falsche Indizierung in 'region.durchreise[idx]'"},
            {"REGION.DURCHREISE[0].x", kErr, "Falsche Indizierung in 'region.durchreise[idx]'"},
            {"REGION.DURCHSCHIFFUNG.size", kInt, "0"},
            {"REGION.DURCHSCHIFFUNG[0]", kErr,
             "Falsche Indizierung in 'region.durchschiffung[idx]'"},
            {"REGION.REGIONSBOTSCHAFTEN.size", kInt, "2"},
            {"REGION.regionsbotschaften[1]", kStr, "Zweite Zeile"},
            {"REGION.Regionsbotschaften[2]", kErr,
             "Falsche Indizierung in 'region.Regionsbotschaften[idx]'"},
            {"REGION.REGIONSEREIGNISSE.size", kInt, "0"},
            {"REGION.EFFECTS.size", kInt, "1"},
            {"REGION.EFFECTS[0]", kStr, "Nebel liegt."},
            {"REGION.EFFECTS[-1]", kErr, "Falsche Indizierung in 'region.effects[idx]'"},
            {"REGION.RESOURCE.size", kInt, "2"},
            {"REGION.RESOURCE['eisen'].number", kInt, "30"},
            {"REGION.RESOURCE['Laen'].number", kInt, "0"},
            {"REGION.RESOURCE[1].type", kStr, "Eisen"},
            {"REGION.RESOURCE[2].number", kErr, "Falsche Indizierung in 'region.resource[idx]'"},
            {"REGION.RESOURCE[0,1].number", kErr, "Falsche Indizierung in 'region.resource[idx]'"},
            {"REGION.UNIT[3]", kErr, "Index von Objekt REGION.UNIT[] korrupt"},
            {"REGION.UNIT['0']", kErr, "Index von Objekt REGION.UNIT[] korrupt"},
            {"REGION.UNIT[0,1]", kErr, "Objekt REGION.UNIT unterstuetzt nur einen Index"},
            {"REGION.BURG[1]", kErr, "Index von Objekt REGION.BUILDING[] korrupt"},
            {"REGION.SHIP[0,0]", kErr, "Objekt REGION.SHIP unterstuetzt nur einen Index"},
        },
        eval);
}

// A lookup by name gives 0 for a missing entry, as for Wagen or Seide, but a position past the end
// is an error. With kraeuterbeutel at 0 and silber at 2, Pferd is left for 1, so the pool runs in
// ascending order of its lower-case names. In the umlaut case the escape \xE4 ends before the u,
// which is no hex digit. MESSAGE[1] alone is a test for existence and gives 0; asking it for an
// attribute is an error.
TEST_F(RegionObjectTest, PoolPricesAndMessages) {
    expectCases(
        {
            {"REGION.Pool.Silber", kInt, "150"},
            {"REGION.Pool.Size", kInt, "3"},
            // Both spellings of the umlaut meet in one pool entry.
            {"region.pool.kraeuterbeutel", kInt, "6"},
            {"REGION.POOL.Kr\xE4uterbeutel", kInt, "6"},
            {"REGION.Pool.Pferd", kInt, "2"},
            {"REGION.Pool.Wagen", kInt, "0"},
            {"REGION.POOL[0].name", kStr, "kraeuterbeutel"},
            {"REGION.POOL[0].anzahl", kInt, "6"},
            {"REGION.POOL[2].name", kStr, "silber"},
            {"REGION.POOL[3].name", kErr, "Index auf REGION.POOL[] korrupt"},
            {"REGION.POOL[0].farbe", kErr, "Unbekanntes Subattribut von REGION.POOL[]"},
            {"REGION.POOL", kErr, "Attribut POOL ohne Subattribute benutzt"},
            {"REGION.POOL[0]", kErr, "Attribut POOL ohne Subattribute benutzt"},
            {"REGION.PREISE.SIZE", kInt, "2"},
            {"REGION.PREISE[1].Name", kStr, "Gewuerz"},
            {"REGION.PREISE[1].Silber", kInt, "-7"},
            {"REGION.PREISE.balsam", kInt, "5"},
            {"REGION.PREISE.Seide", kInt, "0"},
            {"REGION.PREISE", kErr, "Attribut PREISE ohne Subattribute benutzt"},
            {"REGION.PREISE[0]", kErr, "Attribut PREISE ohne Subattribute benutzt"},
            {"REGION.PREISE[2].Name", kErr, "Index von Objekt REGION.PREISE[] korrupt"},
            {"REGION.PREISE[0].Menge", kErr, "Unbekanntes Subattribut fuer REGION.PREISE[]"},
            {"REGION.MESSAGE.SIZE", kInt, "1"},
            {"REGION.MESSAGE[0]", kInt, "1"},
            {"REGION.MESSAGE[0].rendered", kStr, "Eine Regionsmeldung."},
            {"REGION.MESSAGE[0].section", kStr, "events"},
            {"REGION.MESSAGE[0].type", kInt, "1000"},
            {"REGION.MESSAGE[1]", kInt, "0"},
            {"REGION.MESSAGE[1].rendered", kErr, "Index von REGION.MESSAGE[] korrupt"},
            {"REGION.MESSAGE[0,0]", kErr, "Objekt REGION.MESSAGE unterstuetzt nur einen Index"},
            // A region without messages leaves MESSAGE to its own tags.
            {"REGION[0,1].MESSAGE[0].rendered", kInt, "0"},
        },
        eval);
}

// Two indexes mean z = 0, so REGION[0,0] and REGION[0,0,0] are the same region and REGION[0,0,1]
// does not exist. Asking for a missing region gives 0, but reading an attribute of it gives the
// same message as a missing current region. One or four indexes are an indexing error even before
// an attribute is named.
TEST_F(RegionObjectTest, RegionsByCoordinates) {
    expectCases(
        {
            {"REGION[0,0].Name", kStr, "Anfang"},
            {"REGION[0,0,0].Name", kStr, "Anfang"},
            {"REGION[0,1]", kInt, "1"},
            {"REGION[0,1].Char", kStr, "w"},
            // Mallorn 1 flags the trees as mallorn.
            {"REGION[0,1].Mallorn", kInt, "40"},
            {"REGION[0,1].Baeume", kInt, "40"},
            {"REGION[0,1].Insel", kStr, "unknown sid"},
            {"REGION[1,0].Land", kInt, "0"},
            {"REGION[1,0].Bauern", kInt, "0"},
            {"REGION[5,5].Terrain", kStr, "Schemen"},
            {"REGION[5,5].Char", kStr, "."},
            // Only the older report shows it: both views are the database's.
            {"REGION[2,0]", kInt, "1"},
            {"REGION[2,0].Name", kStr, "Fernwald"},
            {"REGION[2,0].Bauern", kInt, "300"},
            {"REGION[2,0].alttag", kStr, "altes Tag"},
            // Its units are those of the older record: one own unit of two.
            {"REGION[2,0].Personen", kInt, "2"},
            {"REGION[9,9]", kInt, "0"},
            {"REGION[9,9].Name", kErr, "Objekt REGION ausserhalb des gueltigen Kontextes benutzt"},
            {"REGION[0,0,1]", kInt, "0"},
            {"REGION[1]", kErr, "Falsche Indizierung fuer Objekt REGION"},
            {"REGION[1,2,3,4]", kErr, "Falsche Indizierung fuer Objekt REGION"},
        },
        eval);
}

// GRENZE is indexed by direction, not by list position: the border reached here as GRENZE[2] is
// REGION.GRENZE[0], whose Richtung is 2. Direction 3 has no border, which reads as 0 on its own
// and as an error once an attribute follows.
TEST_F(RegionObjectTest, Borders) {
    expectCases(
        {
            {"GRENZE[2]", kInt, "1"},
            {"GRENZE[2].Typ", kStr, "Strasse"},
            {"GRENZE[2].EFFECTS[0]", kErr, "Falsche Indizierung in 'grenze.effects[idx]'"},
            {"GRENZE[2].unbekannt", kInt, "0"},
            {"GRENZE[3]", kInt, "0"},
            {"GRENZE[3].Typ", kErr, "Falsche Indizierung fuer Objekt GRENZE"},
            {"GRENZE[1,2]", kErr, "Objekt GRENZE unterstuetzt nur einen Index"},
        },
        eval);
}

// Without a current region, a bare REGION is an error, yet GRENZE[2] still answers 0 like a
// direction without a border. Coordinates keep working because they need the base report and not
// the context.
TEST_F(RegionObjectTest, OutsideItsContext) {
    scriptContext().region = nullptr;
    expectCases(
        {
            {"REGION.Name", kErr, "Objekt REGION ausserhalb des gueltigen Kontextes benutzt"},
            {"REGION.UNIT.SIZE", kErr, "Objekt REGION ausserhalb des gueltigen Kontextes benutzt"},
            {"GRENZE[2]", kInt, "0"},
            {"GRENZE[2].Typ", kErr, "Falsche Indizierung fuer Objekt GRENZE"},
            {"REGION[0,0].Name", kStr, "Anfang"},
        },
        eval);
    // With the base report gone too, coordinates fail even as a bare existence test, where a
    // missing region would give 0. The message shows whether two or three indexes were used.
    setBaseReport(nullptr);
    expectCases(
        {
            {"REGION[0,0].Name", kErr,
             "Objekt REGION[x,y] ausserhalb des gueltigen Kontextes benutzt"},
            {"REGION[0,0,0]", kErr,
             "Objekt REGION[x,y,z] ausserhalb des gueltigen Kontextes benutzt"},
        },
        eval);
}

}  // namespace
}  // namespace tavelin::testing
