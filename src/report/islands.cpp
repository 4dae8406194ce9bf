// Island tags, island detection and groups by name; see islands.h.
//
// Island detection asks for the smallest coordinates of each connected piece
// of land. Relaxing labels pass after pass until nothing changes reaches
// that result only after as many passes as the widest island is across;
// walking each piece of land once (breadth first) and labelling it with its
// smallest coordinates gives the same labels in one linear sweep.
#include "report/islands.h"

#include <climits>
#include <deque>
#include <vector>

#include "block/block_base.h"
#include "block/lasting.h"
#include "report/coordinate_index.h"
#include "report/partei.h"
#include "report/region.h"
#include "report/region_database.h"
#include "report/report_loader.h"
#include "text/regex.h"

namespace tavelin {
namespace {

constexpr Coordinates kNoIsland{INT_MAX, INT_MAX, INT_MAX};

Coordinates neighbour(const Coordinates& c, int i) {
    return {c.x + kHexNeighbours[i][0], c.y + kHexNeighbours[i][1], c.z};
}

CRegion* landAt(const Coordinates& c) {
    CRegion* region = databaseRegion(c);
    return region && region->isLand() ? region : nullptr;
}

}  // namespace

void applyIslandTags(const std::vector<CRegion*>& islandTagList) {
    std::deque<CRegion*> queue(islandTagList.begin(), islandTagList.end());
    while (!queue.empty()) {
        CRegion* tagged = queue.front();
        queue.pop_front();
        if (tagged->island == 0) continue;
        const Coordinates at = tagged->coordinates();
        if (CRegion* best = databaseRegion(at)) best->island = tagged->island;
        for (int i = 0; i < 6; ++i) {
            CRegion* next = landAt(neighbour(at, i));
            if (!next || next->island != 0) continue;
            next->island = tagged->island;
            queue.push_back(next);
        }
    }
}

int countIslands() {
    // Every record already has its own coordinates (land) or no label
    // (water); one walk per piece of land spreads the smallest. The walk
    // looks at six neighbours of every land region: a flag per database
    // position, reached through the database's hash index, answers "seen"
    // where a tree of coordinates missed the cache at every level.
    const RegionTable& database = regionDatabase();
    std::vector<uint8_t> visited(database.size(), 0);
    std::vector<CRegion*> piece;
    std::deque<uint32_t> queue;
    int islands = 0;
    uint32_t slot = 0;
    for (auto it = database.begin(); it != database.end(); ++it, ++slot) {
        CRegion* start = it->second.best();
        if (!start || !start->isLand() || visited[slot]) continue;
        ++islands;
        piece.clear();
        queue.assign(1, slot);
        visited[slot] = 1;
        Coordinates smallest = start->islandLabel;
        while (!queue.empty()) {
            const auto& [c, records] = *(database.begin() + queue.front());
            queue.pop_front();
            CRegion* region = records.best();
            piece.push_back(region);
            if (region->islandLabel < smallest) smallest = region->islandLabel;
            for (int i = 0; i < 6; ++i) {
                const uint32_t next = databaseSlot(neighbour(c, i));
                if (next == CoordinateIndex::kNone || visited[next]) continue;
                CRegion* land = (database.begin() + next)->second.best();
                if (!land || !land->isLand()) continue;
                visited[next] = 1;
                queue.push_back(next);
            }
        }
        for (CRegion* region : piece) region->islandLabel = smallest;
    }
    return islands;
}

Coordinates islandLabelAt(int32_t x, int32_t y, int32_t z) {
    CRegion* region = databaseRegion(x, y, z);
    return region ? region->islandLabel : kNoIsland;
}

int32_t groupByName(std::string_view pattern) {
    Regex re(pattern);
    if (!re.ok()) return -1;
    for (const auto& [number, group] : globalGroups()) {
        std::string name = group->attribute("name", CValue(0)).text();
        if (re.match(name)) return number;
    }
    return -1;
}

}  // namespace tavelin
