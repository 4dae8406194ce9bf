// The region database; see region_database.h.
//
// A report's regions come in coordinate order, the order of the tables, so
// every table is filled by a merge walk: a cursor moves forward over the
// table and a new entry goes in at the cursor, which costs no tree search
// where the entries are dense (the common case) and one search where the
// cursor would have to jump far.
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

// Walks a table in rising coordinate order and hands out the records of
// each coordinate asked for, entering empty ones where missing. The
// coordinates asked for must rise.
class OrderedFill {
  public:
    explicit OrderedFill(RegionTable& table) : table_(table), cursor_(table.begin()) {}

    RegionRecords& at(const Coordinates& c) {
        constexpr int kShortStep = 8;
        int steps = 0;
        while (cursor_ != table_.end() && cursor_->first < c) {
            if (++steps > kShortStep) {
                cursor_ = table_.lower_bound(c);
                break;
            }
            ++cursor_;
        }
        if (cursor_ == table_.end() || c < cursor_->first)
            cursor_ = table_.emplace_hint(cursor_, c, RegionRecords());
        return cursor_->second;
    }

  private:
    RegionTable& table_;
    RegionTable::iterator cursor_;
};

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
        OrderedFill all(t.all);
        OrderedFill ofAge(t.byAge[age]);
        for (const auto& [at, region] : report->regions().byCoordinates()) {
            if (region->kind >= CRegion::kRegion && region->kind <= CRegion::kSchemen) {
                const int64_t quality = region->infoQuality(newestTurn);
                all.at(at).insert(quality, region.get());
                ofAge.at(at).insert(quality, region.get());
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
