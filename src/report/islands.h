// Islands: names spread over connected land, and island detection.
//
// A report names the island of only some regions ("Insel"). Applying the
// island tags spreads each name breadth first over the land regions around
// it that have no name yet, so a whole island carries the name one region
// gave it. Island detection labels every land region of the region database
// with the smallest coordinates of the land it is connected to through hex
// neighbours; each label is one island.
//
// Both work on the database regions (region_database.h) only.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "report/coordinates.h"

namespace tavelin {

class CRegion;

// The six hex neighbours at the same plane, in the order the island tags
// visit them: (x, y+1), (x+1, y), (x+1, y-1), (x, y-1), (x-1, y), (x-1, y+1).
inline constexpr int kHexNeighbours[6][2] = {{0, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, 0}, {-1, 1}};

// Spreads the names of the tagged regions over their islands.
void applyIslandTags(const std::vector<CRegion*>& islandTagList);

// Labels the database regions by island and returns the number of islands.
// Running it again changes nothing and gives the same count.
int countIslands();

// The island label of the database region there, or (int max, int max,
// int max) when there is none.
Coordinates islandLabelAt(int32_t x, int32_t y, int32_t z);

// The number of the first group (ascending number) whose "name" attribute
// matches the regular expression; -1 when none does.
int32_t groupByName(std::string_view pattern);

}  // namespace tavelin
