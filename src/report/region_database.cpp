// The region database; see region_database.h.
#include "report/region_database.h"

#include <algorithm>

#include "report/karte.h"
#include "report/region.h"
#include "report/report.h"
#include "report/unit_database.h"

namespace tavelin {
namespace {

struct RegionTables {
    int32_t turn = 0;
    RegionTable all;
    std::map<int32_t, RegionTable> byAge;
};

RegionTables& tables() {
    static RegionTables t;
    return t;
}

CRegion* lookupForContainers(int32_t x, int32_t y, int32_t z) { return databaseRegion(x, y, z); }

}  // namespace

bool RegionRecords::insert(int64_t quality, CRegion* region) {
    // Best first; a record of a quality already held is not entered.
    auto at = std::lower_bound(records_.begin(), records_.end(), quality,
                               [](const RegionRecord& r, int64_t q) { return r.quality > q; });
    if (at != records_.end() && at->quality == quality) return false;
    records_.insert(at, RegionRecord{quality, region});
    return true;
}

void buildDatabases(int32_t newestTurn, const std::vector<CReport*>& reports) {
    if (reports.empty()) return;
    RegionTables& t = tables();
    t.turn = newestTurn;
    for (CReport* report : reports) {
        const int32_t age = newestTurn - report->turn;
        RegionTable& ofAge = t.byAge[age];
        for (const auto& [at, region] : report->regions().byCoordinates()) {
            if (region->kind >= CRegion::kRegion && region->kind <= CRegion::kSchemen) {
                const int64_t quality = region->infoQuality(newestTurn);
                t.all[at].insert(quality, region.get());
                ofAge[at].insert(quality, region.get());
            }
            enterRegionUnits(*region, age, newestTurn);
        }
    }
    setRegionDatabaseLookup(&lookupForContainers);
}

int32_t databaseTurn() { return tables().turn; }

const RegionTable& regionDatabase() { return tables().all; }
const std::map<int32_t, RegionTable>& regionsByAge() { return tables().byAge; }

CRegion* databaseRegion(const Coordinates& at) {
    const RegionTable& all = tables().all;
    auto it = all.find(at);
    return it == all.end() ? nullptr : it->second.best();
}

CRegion* databaseRegion(int32_t x, int32_t y, int32_t z) { return databaseRegion(Coordinates{x, y, z}); }

void clearDatabases() {
    setRegionDatabaseLookup(nullptr);
    RegionTables& t = tables();
    t.turn = 0;
    t.all.clear();
    t.byAge.clear();
    clearUnitDatabase();
}

}  // namespace tavelin
