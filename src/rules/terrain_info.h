// Terrains (chapter "Terrains"): the map characters of a region, its
// workplaces, whether it is land, and its colour on the picture map.
//
// Field 5 and 6 are two flags that the shipped files use for "iron
// possible" and "laen possible"; the region reader may use them for that,
// nothing else depends on them. Field 7, the map colour, is newer than the
// other fields: files without it (a user's older overlay) still load, and
// the picture map then paints the terrain in its default colour.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tavelin {

class CConfigFile;

struct CTerrainInfo {
    std::string name;
    char ownUnitsChar = '/';  // field 1: map character with own units
    char otherChar = '/';     // field 2: map character otherwise
    int workplaces = 0;       // field 3
    bool land = false;        // field 4 not 0
    int flag5 = 0;            // field 5 (iron possible)
    int flag6 = 0;            // field 6 (laen possible)
    // Field 7 as "#rgb" or "#rrggbb" in lower case; empty when the field is
    // missing or is no such colour (it goes into the SVG's style sheet, so
    // nothing else may pass).
    std::string mapColour;

    bool canHaveIron() const { return flag5 != 0; }
    bool canHaveLaen() const { return flag6 != 0; }

    // The colour text in the form mapColour keeps, or "" when `text` is none.
    static std::string colourFrom(std::string_view text);

    // The rule of the reader's current entry.
    static std::shared_ptr<CTerrainInfo> fromEntry(const CConfigFile& config);
};

}  // namespace tavelin
