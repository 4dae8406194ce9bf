// Map coordinates of a region: the (x, y, z) triple of the game's hex map.
//
// Regions are keyed by their coordinates in every report's region container
// and in the databases; the order is lexicographic (x, then y, then z), so
// one plain three-way comparison serves all those maps.
#pragma once

#include <compare>
#include <cstdint>

namespace tavelin {

struct Coordinates {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;

    auto operator<=>(const Coordinates&) const = default;
};

}  // namespace tavelin
