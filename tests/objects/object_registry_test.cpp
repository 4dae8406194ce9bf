// The hand-over from the report objects to the unit, ship and building
// objects through the object table: which name, which number text, which
// chosen unit and list region the resolver receives.
#include "objects/object_registry.h"
#include "objects/objects_test_support.h"
#include "report/einheit.h"

namespace tavelin::testing {
namespace {

// Writes down what it was handed: the part name, its index texts, the
// chosen unit's number (or "-"), the list region and the rest of the path.
CValue recordingResolver(PathView path, const ObjectScope& scope, bool) {
    std::string seen = path[0].name + "[";
    for (const CValue& index : path[0].indices) seen += index.text();
    seen += "]";
    if (scope.unitChosen)
        seen += " chosen " + (scope.reportUnit ? std::to_string(scope.reportUnit->number) : "-");
    if (scope.listRegion)
        seen += " in " + std::to_string(scope.listRegion->x) + "," +
                std::to_string(scope.listRegion->y);
    for (const PathPart& part : path.subspan(1)) seen += "." + part.name;
    return CValue::string(seen);
}

// Answers assignment targets with a reference to one value.
CValue& assigned() {
    static CValue value;
    return value;
}

CValue writableResolver(PathView path, const ObjectScope& scope, bool forWriting) {
    if (forWriting) return CReference(assigned());
    return recordingResolver(path, scope, forWriting);
}

constexpr const char* kHandedOver[] = {"unit", "einheit", "burg", "building", "ship", "schiff"};

class ObjectRegistryTest : public ObjectsTest {
  protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        for (const char* name : kHandedOver) {
            saved_.push_back(findObject(name));
            registerObject(name, recordingResolver);
        }
        scriptContext().region = regionAt(0, 0);
    }
    void TearDown() override {
        for (size_t i = 0; i < saved_.size(); ++i) registerObject(kHandedOver[i], saved_[i]);
        ObjectsTest::TearDown();
    }
    std::vector<ObjectResolver> saved_;
};

TEST_F(ObjectRegistryTest, ListsHandTheirEntitiesOver) {
    expectCases(
        {
            // Units 100 and 101 are "2s" and "2t" in base 36, building 77
            // is "25", ship 88 "2g".
            {"REGION.UNIT[0].Name", kStr, "UNIT[2s] in 0,0.Name"},
            {"REGION.einheit[1].Talente.size", kStr, "einheit[2t] in 0,0.Talente.size"},
            {"REGION[0,0].BURG[0].Typ", kStr, "BURG[25] in 0,0.Typ"},
            {"REGION.SHIP[0]", kStr, "SHIP[2g] in 0,0"},
            // Ascending unit numbers 100, 101, 200, 300.
            {"db.UNIT[3].Name", kStr, "UNIT[3] chosen 300.Name"},
            {"db.EINHEIT[0]", kStr, "EINHEIT[0] chosen 100"},
            {"REPORT[-1].UNIT[8c].Name", kStr, "UNIT[8c] chosen 300.Name"},
            {"REPORT[0].UNIT[8c].Name", kStr, "UNIT[8c] chosen -.Name"},
            {"REPORT[0].EINHEIT[2S].Name", kStr, "EINHEIT[2S] chosen 100.Name"},
            {"UNIT[2s].Name", kStr, "UNIT[2s].Name"},
        },
        eval);
}

TEST_F(ObjectRegistryTest, AssignmentTargetsAreHandedOverForWriting) {
    registerObject("unit", writableResolver);
    for (const char* target : {"db.UNIT[1].OUTPUT[0]", "REGION.UNIT[0].OUTPUT[0]",
                               "REPORT[0].UNIT[2s].OUTPUT[0]", "REGION[0,0].UNIT[1].OUTPUT"}) {
        assigned() = CValue();
        CValue result;
        bool isAssignment = false;
        EXPECT_EQ(evaluate(nullptr, std::string(target) + "='neu'", result, isAssignment, false,
                           false),
                  0)
            << target;
        EXPECT_EQ(assigned().text(), "neu") << target;
    }
}

TEST_F(ObjectRegistryTest, NameWithoutResolverGivesNone) {
    registerObject("unit", nullptr);
    EXPECT_EQ(static_cast<int>(eval("UNIT[2s].Name").type), static_cast<int>(kNone));
    EXPECT_EQ(findObject("UNIT"), nullptr);
    EXPECT_EQ(findObject("Schiff"), recordingResolver);
    EXPECT_EQ(findObject("gibtesnicht"), nullptr);
}

}  // namespace
}  // namespace tavelin::testing
