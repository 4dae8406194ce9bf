// The order of the units in a region block under -sb, -sk, -sp and -st.
#include "template/einheiten_sorter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "output/settings.h"
#include "report/einheit.h"
#include "report/entity_test_support.h"
#include "report/region.h"

namespace tavelin {
namespace {

struct UnitSpec {
    int32_t number;
    int32_t building;
    int32_t ship;
    int32_t slot;  // first occupant slot: 1 commands the building or ship
    const char* privateDescription;
    const char* firstSkill;  // "" for a unit without skills
};

struct SortCase {
    const char* name;
    std::vector<Switch> switches;
    std::vector<UnitSpec> units;  // in report order
    std::vector<int32_t> expected;
};

void PrintTo(const SortCase& c, std::ostream* os) {
    *os << c.name;
}

// Two commanders and a second unit of building 10, a commander of building
// 3, a commander without skills and a third unit of ship 5, three units in
// the open field.
const std::vector<UnitSpec> kRegion = {
    {1, 10, 0, 2, "b", "Hiebwaffen"},    {2, 10, 0, 1, "c", "Taktik"},
    {3, 0, 0, 0, "a", "Bogenschiessen"}, {4, 0, 5, 1, "a", ""},
    {5, 0, 0, 0, "b", "Ausdauer"},       {6, 3, 0, 1, "", "Bergbau"},
    {7, 0, 5, 3, "", "Segeln"},          {8, 0, 0, 0, "a", "Ausdauer"},
};

class EinheitenSorterTest : public testing::EntityTest {
  protected:
    CRegion& regionOf(const std::vector<UnitSpec>& specs) {
        std::string text = "REGION 0 0\n\"Ebene\";Terrain\n";
        for (const UnitSpec& u : specs) text += "EINHEIT " + std::to_string(u.number) + "\n";
        CRegion& region = readRegion(text);
        for (size_t i = 0; i < specs.size(); ++i) {
            CEinheit& unit = *region.unitList.at(i);
            unit.building = specs[i].building;
            unit.ship = specs[i].ship;
            unit.firstOccupantSlot = specs[i].slot;
            unit.privateDescription = specs[i].privateDescription;
            unit.skills.clear();
            if (*specs[i].firstSkill) unit.skills.push_back({specs[i].firstSkill, 30, 2, 0});
        }
        return region;
    }
    static std::vector<int32_t> numbers(const CRegion& region) {
        std::vector<int32_t> result;
        for (const auto& unit : region.unitList) result.push_back(unit->number);
        return result;
    }
};

class EinheitenSortCases : public EinheitenSorterTest,
                           public ::testing::WithParamInterface<SortCase> {};

TEST_P(EinheitenSortCases, SortsTheRegionsUnits) {
    const SortCase& c = GetParam();
    for (Switch s : c.switches) settings().switches.add(s);
    CRegion& region = regionOf(c.units);
    CEinheitenSorter().sort(region.unitList.edit());
    EXPECT_EQ(numbers(region), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EinheitenSortCases,
    ::testing::Values(
        SortCase{"CommanderAloneSortsNothing",
                 {Switch::CommandersFirst},
                 kRegion,
                 {1, 2, 3, 4, 5, 6, 7, 8}},
        // Private description, then first skill; no skills go last.
        SortCase{"Private", {Switch::SortByPrivateDescription}, kRegion, {6, 7, 8, 3, 4, 5, 1, 2}},
        SortCase{"Skill", {Switch::SortBySkills}, kRegion, {5, 8, 6, 3, 1, 7, 2, 4}},
        // The skill order, with each commander moved before the first unit
        // of its building or ship.
        SortCase{"SkillCommander",
                 {Switch::SortBySkills, Switch::CommandersFirst},
                 kRegion,
                 {5, 8, 6, 3, 2, 1, 4, 7}},
        // Buildings ascending, the open field, ships; report order inside.
        SortCase{"Groups", {Switch::SortByBuildings}, kRegion, {6, 1, 2, 3, 5, 8, 4, 7}},
        SortCase{"GroupsCommander",
                 {Switch::SortByBuildings, Switch::CommandersFirst},
                 kRegion,
                 {6, 2, 1, 3, 5, 8, 4, 7}},
        SortCase{"GroupsSkill",
                 {Switch::SortByBuildings, Switch::SortBySkills},
                 kRegion,
                 {6, 1, 2, 5, 8, 3, 7, 4}},
        SortCase{"GroupsCommanderSkill",
                 {Switch::SortByBuildings, Switch::CommandersFirst, Switch::SortBySkills},
                 kRegion,
                 {6, 2, 1, 5, 8, 3, 4, 7}},
        // Inside a group only the description counts, not the skill.
        SortCase{"GroupsPrivate",
                 {Switch::SortByBuildings, Switch::SortByPrivateDescription},
                 kRegion,
                 {6, 1, 2, 3, 8, 5, 7, 4}},
        // A building number that a ship offset would reach stays a building.
        SortCase{"LargeBuildingNumber",
                 {Switch::SortByBuildings, Switch::CommandersFirst},
                 {{1, 0, 5, 2, "", ""}, {2, 0, 0, 0, "", ""}, {3, 268435461, 0, 1, "", ""}},
                 {3, 2, 1}},
        // Two units in slot 1 (the first had no persons): both go first.
        SortCase{"TwoCommanders",
                 {Switch::SortBySkills, Switch::CommandersFirst},
                 {{1, 10, 0, 1, "", "Z"},
                  {2, 10, 0, 1, "", "A"},
                  {3, 0, 0, 0, "", "M"},
                  {4, 10, 0, 2, "", "B"}},
                 {2, 1, 4, 3}}),
    [](const ::testing::TestParamInfo<SortCase>& info) { return std::string(info.param.name); });

// The pointer-list form gives the order of the owning form.
TEST_F(EinheitenSorterTest, SortsPointerListsAlike) {
    settings().switches.add(Switch::SortBySkills);
    settings().switches.add(Switch::CommandersFirst);
    CRegion& region = regionOf(kRegion);
    std::vector<CEinheit*> list;
    for (const auto& unit : region.unitList) list.push_back(unit.get());
    CEinheitenSorter().sort(list);
    std::vector<int32_t> result;
    for (CEinheit* unit : list) result.push_back(unit->number);
    EXPECT_EQ(result, (std::vector<int32_t>{5, 8, 6, 3, 2, 1, 4, 7}));
}

}  // namespace
}  // namespace tavelin
