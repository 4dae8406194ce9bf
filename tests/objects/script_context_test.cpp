// The script context as the engine's report model: what #ifunit, #tag and
// the order statements see inside and outside a region and unit.
#include "objects/script_context.h"

#include "objects/objects_test_support.h"
#include "report/bauwerk.h"
#include "report/einheit.h"
#include "report/schiff.h"
#include "script/script_report_model.h"

namespace tavelin::testing {
namespace {

using ScriptContextTest = ObjectsTest;

TEST_F(ScriptContextTest, ReportModelFollowsTheContext) {
    ScriptReportModel* model = scriptReportModel();
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(model->currentRegionName().has_value());
    EXPECT_FALSE(model->unitInCurrentRegion("2s").has_value());
    EXPECT_FALSE(model->currentUnitOrders().has_value());
    EXPECT_EQ(model->regionAt(0, 1, std::nullopt), regionAt(0, 1));
    EXPECT_EQ(model->regionAt(2, 0, std::nullopt), nullptr);  // only in the older report

    CRegion* region = regionAt(0, 0);
    CEinheit* unit = region->units.at(100);
    {
        ContextScope<CRegion> inRegion(scriptContext().region, region);
        ContextScope<CEinheit> inUnit(scriptContext().unit, unit);
        EXPECT_EQ(model->currentRegionName(), "Anfang");
        EXPECT_EQ(model->unitInCurrentRegion("2s"), true);
        EXPECT_EQ(model->unitInCurrentRegion("2S"), true);
        EXPECT_EQ(model->unitInCurrentRegion("8c"), false);
        EXPECT_EQ(model->currentUnitOrders()->size(), unit->orders.get().items().size());
        EXPECT_EQ(model->currentUnit(), unit);
        EXPECT_EQ(model->unitByNumber("2t"), region->units.at(101));
        EXPECT_EQ(model->buildingByNumber("25"), region->buildings.at(77));
        EXPECT_EQ(model->shipByNumber("2g"), region->ships.at(88));
    }
    // The scopes put the previous (empty) references back.
    EXPECT_EQ(scriptContext().region, nullptr);
    EXPECT_EQ(scriptContext().unit, nullptr);
    setBaseReport(nullptr);
    EXPECT_EQ(model->regionAt(0, 0, 0), nullptr);
    EXPECT_EQ(model->unitByNumber("2s"), nullptr);
}

}  // namespace
}  // namespace tavelin::testing
