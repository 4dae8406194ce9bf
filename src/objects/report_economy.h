// The economy of a report: what the faction and each region earned and
// spent this turn, and which goods went to and came from other factions.
//
// The game server reports none of this as numbers; it is read from the
// turn's messages: structured message blocks in current reports, plain
// message texts in old ones, and the money flow records the report loader
// collected. Scripts may replace the per-region numbers with the hook
// functions CalcRegionIncome and CalcRegionExpenses.
//
// The template writer evaluates the base report once before the template
// header. The result is kept as the current economy: REGION.Einnahmen and
// REGION.Ausgaben read it (by coordinates, so the database region of the
// same place answers too), and the header lists the faction totals and the
// goods exchange from it. Evaluating never changes the report, so a second
// evaluation of the same report gives the same numbers.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "report/coordinates.h"

namespace tavelin {

class CRegion;
class CReport;

// Other faction -> resource name (as the message wrote it) -> signed
// amount: positive what that faction gave us (or, in a report that watches
// others, what it gave away), negative what we gave it.
using GoodsExchange = std::map<int32_t, std::map<std::string, int32_t>>;

struct RegionMoney {
    int32_t income = 0;
    int32_t expenses = 0;
};

struct ReportEconomy {
    const CReport* report = nullptr;
    int32_t income = 0;    // the faction's income
    int32_t expenses = 0;  // the faction's expenses
    GoodsExchange goods;
    std::map<Coordinates, RegionMoney> regions;  // only regions with money
};

inline constexpr const char* kRegionIncomeHook = "CalcRegionIncome";
inline constexpr const char* kRegionExpensesHook = "CalcRegionExpenses";

// Evaluates `report` and makes the result the current economy. The hooks
// run with each region of the report as the current region of the scripts.
const ReportEconomy& evaluateEconomy(CReport& report);

// The last evaluation (empty before the first).
const ReportEconomy& currentEconomy();

// Income and expenses of the region at the coordinates of `region` in the
// current economy (0 where nothing was found).
int32_t economyIncome(const CRegion& region);
int32_t economyExpenses(const CRegion& region);

// Puts the current economy behind REGION.Einnahmen and REGION.Ausgaben.
// evaluateEconomy does it too; the run may call it at start-up.
void installEconomy();

// Test support: forget the current economy.
void resetEconomy();

}  // namespace tavelin
