// Terrains (chapter "Terrains"): the map characters of a region, its
// workplaces and whether it is land.
//
// Field 5 and 6 are two flags that the shipped files use for "iron
// possible" and "laen possible"; the region reader may use them for that,
// nothing else depends on them.
#pragma once

#include <memory>
#include <string>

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

    bool canHaveIron() const { return flag5 != 0; }
    bool canHaveLaen() const { return flag6 != 0; }

    // The rule of the reader's current entry.
    static std::shared_ptr<CTerrainInfo> fromEntry(const CConfigFile& config);
};

}  // namespace tavelin
