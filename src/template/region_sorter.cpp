// Region order; see region_sorter.h.
//
// The comparison reduces a region to a key (island key, whether it has an
// island name, the name, the index) and compares keys lexicographically;
// that makes it a strict weak order by construction. sort() builds the keys
// once and sorts them with std::stable_sort.
#include "template/region_sorter.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "report/islands.h"
#include "report/region.h"

namespace tavelin {

namespace {

struct RegionKey {
    Coordinates island;
    std::string_view name;  // empty: the region has no island name
    int32_t index;
};

// True when a goes before b under -si. string_view compares bytes as
// unsigned, and a proper beginning goes first.
bool islandLess(const RegionKey& a, const RegionKey& b) {
    if (a.island != b.island) return a.island < b.island;
    if (a.name.empty() != b.name.empty()) return b.name.empty();  // named first
    if (a.name.empty()) return false;  // unnamed regions keep their order
    if (a.name != b.name) return a.name < b.name;
    return a.index < b.index;
}

}  // namespace

CRegionSorter::CRegionSorter(bool byIsland, IslandKeyLookup lookup)
    : byIsland_(byIsland), lookup_(std::move(lookup)) {}

Coordinates CRegionSorter::islandKey(const CRegion& region) const {
    return lookup_ ? lookup_(region.x, region.y, region.z)
                   : islandLabelAt(region.x, region.y, region.z);
}

bool CRegionSorter::operator()(const CRegion& a, const CRegion& b) const {
    if (!byIsland_) return a.index < b.index;
    return islandLess({islandKey(a), a.islandName(), a.index},
                      {islandKey(b), b.islandName(), b.index});
}

void CRegionSorter::sort(std::vector<CRegion*>& regions) const {
    if (regions.size() < 2) return;
    if (!byIsland_) {
        std::stable_sort(regions.begin(), regions.end(),
                         [](const CRegion* a, const CRegion* b) { return a->index < b->index; });
        return;
    }
    struct Entry {
        RegionKey key;
        CRegion* region;
    };
    std::vector<Entry> entries;
    entries.reserve(regions.size());
    for (CRegion* region : regions)
        entries.push_back({{islandKey(*region), region->islandName(), region->index}, region});
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return islandLess(a.key, b.key); });
    for (size_t i = 0; i < entries.size(); ++i) regions[i] = entries[i].region;
}

}  // namespace tavelin
