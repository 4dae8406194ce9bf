// The script context and the report model the script engine asks.
#include "objects/script_context.h"

#include "objects/db_object.h"
#include "objects/object_support.h"
#include "report/bauwerk.h"
#include "report/einheit.h"
#include "report/karte.h"
#include "report/region.h"
#include "report/report.h"
#include "report/schiff.h"
#include "script/number_base.h"
#include "script/script_report_model.h"

namespace tavelin {

// One context serves the whole program and is created on first use. Callers get a reference and
// can write to it.
ScriptContext& scriptContext() {
    static ScriptContext context;
    return context;
}

void setBaseReport(CReport* report) {
    ScriptContext& context = scriptContext();
    // The whole context is replaced first, so no current region or unit of the previous report
    // survives. The new report must be set after this, or it would be wiped as well.
    context = ScriptContext();
    // A new template may follow a rebuild of the databases; the walks of
    // the last one must not step on from their kept places.
    resetDatabaseCursors();
    context.baseReport = report;
    // The map is part of the report, so both are set or null together.
    context.baseMap = report ? &report->regions() : nullptr;
}

namespace {

// Reads the number in the given base before the search: "10" in base 36 finds entry 36. An unknown
// number gives null.
template <typename Table>
typename Table::mapped_type numbered(const Table& table, std::string_view number, int base) {
    auto found = table.find(integerFromBase(number, base));
    return found == table.end() ? nullptr : found->second;
}

// Keeps no state of its own and reads the script context at each call, so one instance follows
// every change of report, region or unit.
class ContextReportModel : public ScriptReportModel {
  public:
    std::optional<std::string> currentRegionName() override {
        const CRegion* region = scriptContext().region;
        if (!region) return std::nullopt;
        return region->name;
    }
    std::optional<bool> unitInCurrentRegion(std::string_view number) override {
        const CRegion* region = scriptContext().region;
        if (!region) return std::nullopt;
        // False means that the region lacks the unit; an empty optional above means that there is
        // no current region to ask.
        return numbered(region->units, number, scriptUnitBase()) != nullptr;
    }
    std::optional<std::vector<std::string>> currentUnitOrders() override {
        const CEinheit* unit = scriptContext().unit;
        if (!unit) return std::nullopt;
        // The orders are copied as text, so the caller's list is independent of the unit. A unit
        // without orders gives an empty list, no unit an empty optional.
        std::vector<std::string> orders;
        orders.reserve(unit->orders.get().items().size());
        for (const CValue& order : unit->orders.get().items()) orders.push_back(order.text());
        return orders;
    }
    CBlockBase* currentRegion() override { return scriptContext().region; }
    CBlockBase* currentUnit() override { return scriptContext().unit; }
    CBlockBase* regionAt(int x, int y, std::optional<int> z) override {
        const CKarte* map = scriptContext().baseMap;
        if (!map) return nullptr;
        return map->at(Coordinates{x, y, z.value_or(0)});
    }
    CBlockBase* unitByNumber(std::string_view number) override {
        CReport* report = scriptContext().baseReport;
        return report ? numbered(report->units, number, scriptUnitBase()) : nullptr;
    }
    CBlockBase* buildingByNumber(std::string_view number) override {
        CReport* report = scriptContext().baseReport;
        // Buildings and ships are both read in the building base of this report, units in the base
        // of the scripts.
        return report ? numbered(report->buildings, number, report->buildingBase) : nullptr;
    }
    CBlockBase* shipByNumber(std::string_view number) override {
        CReport* report = scriptContext().baseReport;
        return report ? numbered(report->ships, number, report->buildingBase) : nullptr;
    }
};

}  // namespace

void installScriptReportModel() {
    // The engine is handed the address, so the model must outlive this call.
    static ContextReportModel model;
    setScriptReportModel(&model);
}

}  // namespace tavelin
