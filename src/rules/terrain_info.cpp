// Terrain rules from one "Terrains" entry.
#include "rules/terrain_info.h"

#include "rules/config_file.h"

namespace tavelin {
namespace {

// The first character of a map character field; an empty field draws as
// the character of the empty terrain.
char mapChar(const CConfigFile& config, size_t i) {
    std::string text = config.text(i);
    return text.empty() ? '/' : text.front();
}

}  // namespace

std::shared_ptr<CTerrainInfo> CTerrainInfo::fromEntry(const CConfigFile& config) {
    auto terrain = std::make_shared<CTerrainInfo>();
    terrain->name = config.text(0);
    terrain->ownUnitsChar = mapChar(config, 1);
    terrain->otherChar = mapChar(config, 2);
    terrain->workplaces = config.integer(3);
    terrain->land = config.integer(4) != 0;
    terrain->flag5 = config.integer(5);
    terrain->flag6 = config.integer(6);
    return terrain;
}

}  // namespace tavelin
