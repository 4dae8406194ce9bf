// The order of the region blocks in a template.
//
// Without -si the regions come in the order of the report file (their
// index). With -si they are grouped by island: by the island key of their
// coordinates (the island label the region database holds there, or three
// times the largest int when it holds nothing), so that islands follow each
// other and regions outside every island come last; within an island key,
// regions with an island name go by that name (byte order) and, for equal
// names, by index.
//
// The plain rule leaves regions without an island name unordered against
// the named regions of the same key, which makes it no strict weak order
// when both kinds meet on one island. The comparison here settles that case
// (unnamed regions go after the named ones of their key and keep their
// previous order among themselves), so it is a strict weak order and agrees
// with the plain rule wherever that rule decides. sort() looks each region's
// key up once instead of on every comparison.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "report/coordinates.h"

namespace tavelin {

class CRegion;

// The island label that the region database holds at the coordinates, or
// (INT_MAX, INT_MAX, INT_MAX) when it holds no region there.
using IslandKeyLookup = std::function<Coordinates(int32_t x, int32_t y, int32_t z)>;

class CRegionSorter {
  public:
    // Without a lookup the region database is asked (islandLabelAt).
    explicit CRegionSorter(bool byIsland, IslandKeyLookup lookup = {});

    // True when a goes before b.
    bool operator()(const CRegion& a, const CRegion& b) const;

    // Sorts stably (regions that neither goes before keep their order).
    void sort(std::vector<CRegion*>& regions) const;

    bool byIsland() const { return byIsland_; }

  private:
    Coordinates islandKey(const CRegion& region) const;

    bool byIsland_;
    IslandKeyLookup lookup_;
};

}  // namespace tavelin
