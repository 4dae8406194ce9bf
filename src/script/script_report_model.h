// What statements ask of the report: the current region and unit, units in
// the region, the current unit's orders, and the blocks #tag marks.
//
// The report's object model sits above the script engine, so it fills this
// interface at start-up. Without it there is no report: every question is
// answered as outside any region or unit context.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavelin {

class CBlockBase;

class ScriptReportModel {
public:
    virtual ~ScriptReportModel() = default;

    // The name of the current region; none outside a region context.
    virtual std::optional<std::string> currentRegionName() = 0;
    // Whether a unit of that number (the text read in the report's number
    // base) stands in the current region; none outside a region context.
    virtual std::optional<bool> unitInCurrentRegion(std::string_view number) = 0;
    // The orders of the current unit; none outside a unit context.
    virtual std::optional<std::vector<std::string>> currentUnitOrders() = 0;

    // Blocks for #tag; null when there is none.
    virtual CBlockBase* currentRegion() = 0;
    virtual CBlockBase* currentUnit() = 0;
    // (x, y, 0) of the base report for two indices; for three, (x, y, z)
    // of the report itself.
    virtual CBlockBase* regionAt(int x, int y, std::optional<int> z) = 0;
    // By number text, read like #ifunit reads it.
    virtual CBlockBase* unitByNumber(std::string_view number) = 0;
    virtual CBlockBase* buildingByNumber(std::string_view number) = 0;
    virtual CBlockBase* shipByNumber(std::string_view number) = 0;
};

// Not owned; null removes the model.
void setScriptReportModel(ScriptReportModel* model);
ScriptReportModel* scriptReportModel();

}  // namespace tavelin
