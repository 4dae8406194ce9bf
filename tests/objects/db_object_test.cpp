// db over the fixture databases: sizes, index errors, and walks of regions
// and units in every direction through the kept place.
#include "objects/entity_objects.h"
#include "objects/objects_test_support.h"

namespace tavelin::testing {
namespace {

using DbObjectTest = ObjectsTest;

TEST_F(DbObjectTest, SizesAndErrors) {
    expectCases(
        {
            {"db.REGION.SIZE", kInt, "5"},
            {"db.UNIT.SIZE", kInt, "4"},
            {"db.EINHEIT.SIZE", kInt, "4"},
            {"db.REGION[3].Name", kStr, "Fernwald"},
            {"db.REGION[0].Name", kStr, "Anfang"},
            {"db.REGION[4]", kInt, "1"},
            {"db.REGION[5]", kErr, "Index von Objekt 'db.region[]' korrupt"},
            {"db.REGION[-1]", kErr, "Index von Objekt 'db.region[]' korrupt"},
            {"db.REGION['1'].X", kErr, "Index von Objekt 'db.region[]' korrupt"},
            {"db.REGION[1,2]", kErr, "Objekt 'db.region' unterstuetzt nur einen Index"},
            {"db.REGION.Name", kErr, "Objekt 'db.region' unterstuetzt nur einen Index"},
            {"db.UNIT[db.UNIT.SIZE]", kErr, "Index von Objekt 'db.unit[]' korrupt"},
            {"db.UNIT[-1]", kErr, "Index von Objekt 'db.unit[]' korrupt"},
            {"db.UNIT[0,1]", kErr, "Objekt 'db.unit' unterstuetzt nur einen Index"},
            {"db[1]", kErr, "Objekt ohne Attribut benutzt"},
            {"db.SHIP.SIZE", kErr, "Unbekanntes Attribut des Objekts 'db'"},
        },
        eval);
}

TEST_F(DbObjectTest, WalksKeepTheOrder) {
    // Ascending (x, y, z): (0,0) (0,1) (1,0) (2,0) (5,5).
    const char* xs[] = {"0", "0", "1", "2", "5"};
    const char* ys[] = {"0", "1", "0", "0", "5"};
    for (int i : {0, 1, 2, 3, 4, 4, 3, 1, 0, 4, 2, 0, 3}) {
        const std::string at = "db.REGION[" + std::to_string(i) + "]";
        EXPECT_EQ(eval(at + ".X").text, xs[i]) << i;
        EXPECT_EQ(eval(at + ".Y").text, ys[i]) << i;
    }
}

TEST_F(DbObjectTest, UnitWalksStepInEveryDirection) {
    installEntityObjects();
    // Ascending numbers 100, 101, 200, 300 (base 36: 2s, 2t, 5k, 8c).
    const char* numbers[] = {"2s", "2t", "5k", "8c"};
    const char* persons[] = {"3", "1", "4", "2"};
    for (int i : {0, 1, 2, 3, 3, 2, 0, 3, 1, 1, 0, 2}) {
        const std::string at = "db.UNIT[" + std::to_string(i) + "]";
        EXPECT_EQ(eval(at + ".Nummer").text, numbers[i]) << i;
        EXPECT_EQ(eval(at + ".Anzahl").text, persons[i]) << i;
    }
    // A rebuild of the same size: the next template starts with
    // setBaseReport, after which no kept place of the old tables is used.
    clearDatabases();
    buildDatabases(newestTurn(), reportPointers());
    setBaseReport(base_);
    EXPECT_EQ(eval("db.UNIT.SIZE").text, "4");
    EXPECT_EQ(eval("db.UNIT[3].Nummer").text, "8c");
    EXPECT_EQ(eval("db.UNIT[2].Nummer").text, "5k");
}

TEST_F(DbObjectTest, RebuiltDatabaseIsWalkedAfresh) {
    EXPECT_EQ(eval("db.REGION[3].X").text, "2");
    // The older report goes away: its region (2,0) leaves the database.
    clearDatabases();
    std::vector<CReport*> onlyBase = {base_};
    buildDatabases(300, onlyBase);
    EXPECT_EQ(eval("db.REGION.SIZE").text, "4");
    EXPECT_EQ(eval("db.REGION[3].X").text, "5");
    EXPECT_EQ(eval("db.REGION[2].X").text, "1");
}

}  // namespace
}  // namespace tavelin::testing
