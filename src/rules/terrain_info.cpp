// Terrain rules from one "Terrains" entry.
#include "rules/terrain_info.h"

#include "config/config_file.h"
#include "text/latin1.h"

namespace tavelin {
namespace {

// The first character of a map character field; an empty field draws as
// the character of the empty terrain.
char mapChar(const CConfigFile& config, size_t i) {
    std::string text = config.text(i);
    return text.empty() ? '/' : text.front();
}

bool isHexDigit(char c) {
    return latin1::isDigit(c) || (c >= 'a' && c <= 'f');
}

}  // namespace

std::string CTerrainInfo::colourFrom(std::string_view text) {
    if (text.size() != 4 && text.size() != 7) return {};
    if (text.front() != '#') return {};
    std::string colour(text);
    for (size_t i = 1; i < colour.size(); ++i) {
        colour[i] = latin1::toLower(colour[i]);
        if (!isHexDigit(colour[i])) return {};
    }
    return colour;
}

std::shared_ptr<CTerrainInfo> CTerrainInfo::fromEntry(const CConfigFile& config) {
    auto terrain = std::make_shared<CTerrainInfo>();
    terrain->name = config.text(0);
    terrain->ownUnitsChar = mapChar(config, 1);
    terrain->otherChar = mapChar(config, 2);
    terrain->workplaces = config.integer(3);
    terrain->land = config.integer(4) != 0;
    terrain->flag5 = config.integer(5);
    terrain->flag6 = config.integer(6);
    terrain->mapColour = colourFrom(config.text(7));
    return terrain;
}

}  // namespace tavelin
