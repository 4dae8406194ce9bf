// Map coordinates of a region: the (x, y, z) triple of the game's hex map.
//
// Regions are keyed by their coordinates in every report's region container
// and in the databases; the order is lexicographic (x, then y, then z), so
// one plain three-way comparison serves all those maps.
#pragma once

#include <algorithm>
#include <compare>
#include <cstdint>

namespace tavelin {

struct Coordinates {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;

    auto operator<=>(const Coordinates&) const = default;
};

// Coordinates are kept well inside the int range, so that neighbours, map
// columns and offsets computed from them cannot overflow. Every coordinate
// read from a report (and moved by the -mr offsets) passes through here,
// so that a region and the messages naming it agree even on absurd values.
inline constexpr int64_t kCoordinateLimit = int64_t{1} << 30;

inline int32_t boundedCoordinate(int64_t value) {
    return static_cast<int32_t>(std::clamp(value, -kCoordinateLimit, kCoordinateLimit));
}

}  // namespace tavelin
