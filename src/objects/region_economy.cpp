// Region economy answers; see region_economy.h.
#include "objects/region_economy.h"

#include <algorithm>

#include "objects/region_attributes.h"
#include "report/region.h"
#include "rules/resource_info.h"
#include "rules/rule_tables.h"
#include "text/names.h"

namespace tavelin {
namespace {

// Holds the installed functions; a member left empty makes its query below use the built-in
// answer, or 0 where there is none.
RegionEconomy& installed() {
    static RegionEconomy economy;
    return economy;
}

// A missing attribute or one that is not a number counts as 0, so it takes no workplaces away.
double attributeNumber(const CRegion& region, std::string_view name) {
    CValue value = regionAttribute(region, name);
    return value.isNumber() ? value.number() : 0.0;
}

}  // namespace

// Only the filled members replace what is installed, so modules can each supply a part in separate
// calls. An empty member leaves the earlier function standing and does not bring the built-in
// back.
void setRegionEconomy(RegionEconomy economy) {
    RegionEconomy& current = installed();
    if (economy.workplaces) current.workplaces = std::move(economy.workplaces);
    if (economy.surplus) current.surplus = std::move(economy.surplus);
    if (economy.income) current.income = std::move(economy.income);
    if (economy.expenses) current.expenses = std::move(economy.expenses);
}

// Starts from the terrain's workplaces and subtracts what the resources occupy, in 64 bits so that
// large amounts do not overflow on the way.
int32_t builtinWorkplaces(const CRegion& region) {
    int64_t result = region.workplacesOfTerrain();
    const CResourceTable& resources = resourceWorkplaces();
    if (resources.fromChapter) {
        // Trees are listed twice (mallorn and ordinary); a region has one kind.
        bool treesCounted = false;
        for (const auto& [key, rule] : resources.entries) {
            const bool trees = namesEqual(rule.name, "Mallorn") || namesEqual(rule.name, "Baeume");
            if (trees && treesCounted) continue;
            if (trees) treesCounted = true;
            const double value = attributeNumber(region, rule.name);
            // The product is cut to a whole number for each resource, not once for the sum.
            if (value > 0) result -= static_cast<int64_t>(value * rule.workplaces);
        }
    } else {
        // Without the rules chapter fixed rates apply: 1000 workplaces of terrain with 50
        // Schoesslinge and 75 Baeume leave 1000 - 200 - 600 = 200.
        result -= 4 * static_cast<int64_t>(attributeNumber(region, "Schoesslinge"));
        result -= 8 * static_cast<int64_t>(attributeNumber(region, "Baeume"));
    }
    // The result may be negative when the resources take more than the terrain offers; only the
    // 32-bit range is enforced.
    return static_cast<int32_t>(std::clamp<int64_t>(result, INT32_MIN, INT32_MAX));
}

int32_t builtinSurplus(const CRegion& region) {
    const int64_t peasants = region.peasants;
    if (peasants <= 0) return 0;
    // Asks regionWorkplaces rather than the built-in count, so an installed workplace function
    // changes the surplus too.
    const int64_t working = std::min<int64_t>(regionWorkplaces(region), peasants);
    // Those with a workplace earn 11 plus the bonus, while all peasants cost 10 each. With 500
    // peasants, 300 workplaces and bonus 1 this gives 3600 - 5000 = -1400, so a shortfall shows as
    // a negative surplus.
    const int64_t surplus = working * (region.wageBonus + 11) - peasants * 10;
    return static_cast<int32_t>(std::clamp<int64_t>(surplus, INT32_MIN, INT32_MAX));
}

int32_t regionWorkplaces(const CRegion& region) {
    const RegionEconomy& economy = installed();
    return economy.workplaces ? economy.workplaces(region) : builtinWorkplaces(region);
}

int32_t regionSurplus(const CRegion& region) {
    const RegionEconomy& economy = installed();
    return economy.surplus ? economy.surplus(region) : builtinSurplus(region);
}

int32_t regionIncome(const CRegion& region) {
    const RegionEconomy& economy = installed();
    // Income has no built-in estimate, so it reads 0 until a function is installed.
    return economy.income ? economy.income(region) : 0;
}

int32_t regionExpenses(const CRegion& region) {
    const RegionEconomy& economy = installed();
    return economy.expenses ? economy.expenses(region) : 0;
}

}  // namespace tavelin
