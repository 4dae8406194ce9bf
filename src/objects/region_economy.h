// The economic values of a region that scripts read but no report carries:
// workplaces, the peasants' surplus, and the income and expenses the
// economy found in the turn's messages.
//
// The economy of a report is evaluated elsewhere (it needs the messages and
// the script hooks); it installs its answers here. Until then workplaces
// and surplus are computed from the rules and the region, and income and
// expenses are 0.
#pragma once

#include <cstdint>
#include <functional>

namespace tavelin {

class CRegion;

struct RegionEconomy {
    std::function<int32_t(const CRegion&)> workplaces;
    std::function<int32_t(const CRegion&)> surplus;
    std::function<int32_t(const CRegion&)> income;
    std::function<int32_t(const CRegion&)> expenses;
};

// Replaces the functions that are set in `economy`; empty ones keep the
// built-in answer.
void setRegionEconomy(RegionEconomy economy);

int32_t regionWorkplaces(const CRegion& region);
int32_t regionSurplus(const CRegion& region);
int32_t regionIncome(const CRegion& region);
int32_t regionExpenses(const CRegion& region);

// The built-in answers.
int32_t builtinWorkplaces(const CRegion& region);
int32_t builtinSurplus(const CRegion& region);

}  // namespace tavelin
