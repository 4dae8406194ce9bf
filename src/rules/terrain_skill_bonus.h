// Race bonuses on skills that hold only in some terrains (chapter
// "TerrainSkills"): dwarves fight better in the mountains, insects work
// worse there and better in the desert. The game adds them to the race's
// bonus, so the level a report shows contains both.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavelin {

class CConfigFile;

struct CTerrainSkillBonus {
    std::string race;     // field 0, as the chapter "Races" names it
    std::string terrain;  // field 1
    std::string skill;    // field 2; empty: every skill
    int bonus = 0;        // field 3

    bool applies(std::string_view raceName, std::string_view terrainName,
                 std::string_view skillName) const;
};

// The rule of the reader's current entry.
CTerrainSkillBonus terrainSkillBonusFromEntry(const CConfigFile& config);

// The sum of the bonuses that apply.
int terrainSkillBonus(const std::vector<CTerrainSkillBonus>& rules, std::string_view race,
                      std::string_view terrain, std::string_view skill);

}  // namespace tavelin
