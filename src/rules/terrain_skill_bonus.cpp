// Race bonuses by terrain; see terrain_skill_bonus.h.
#include "rules/terrain_skill_bonus.h"

#include "config/config_file.h"
#include "text/names.h"

namespace tavelin {

bool CTerrainSkillBonus::applies(std::string_view raceName, std::string_view terrainName,
                                 std::string_view skillName) const {
    // Only the skill has a wildcard; an empty race or terrain is still compared as a name.
    return namesEqual(race, raceName) && namesEqual(terrain, terrainName) &&
           (skill.empty() || namesEqual(skill, skillName));
}

CTerrainSkillBonus terrainSkillBonusFromEntry(const CConfigFile& config) {
    // Fills the struct by position: reordering its three string members would still compile but
    // mix up the fields.
    return {config.text(0), config.text(1), config.text(2), config.integer(3)};
}

int terrainSkillBonus(const std::vector<CTerrainSkillBonus>& rules, std::string_view race,
                      std::string_view terrain, std::string_view skill) {
    int sum = 0;
    // Matches add up, none overrides another: an all-skills rule of 1 plus a skill's own -2 gives
    // -1, and a duplicated entry counts twice.
    for (const CTerrainSkillBonus& rule : rules)
        if (rule.applies(race, terrain, skill)) sum += rule.bonus;
    return sum;
}

}  // namespace tavelin
