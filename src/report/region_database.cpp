// The region database; see region_database.h.
#include "report/region_database.h"

#include <algorithm>

#include "block/saturating.h"
#include "report/coordinate_index.h"
#include "report/einheit.h"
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
    CoordinateIndex allIndex;  // coordinates -> position in `all`
};

RegionTables& tables() {
    static RegionTables t;
    return t;
}

CRegion* lookupForContainers(int32_t x, int32_t y, int32_t z) { return databaseRegion(x, y, z); }

// One region record as the reports give it; `order` is its reading position.
struct Sighting {
    Coordinates at;
    uint32_t order;
    int64_t quality;
    CRegion* region;
};

// The sets of a list of sightings: sorted by coordinates, reading order
// within a coordinate, each run one set.
RegionTable::Entries setsOf(std::vector<Sighting>& sightings) {
    auto before = [](const Sighting& a, const Sighting& b) {
        return a.at != b.at ? a.at < b.at : a.order < b.order;
    };
    if (!std::is_sorted(sightings.begin(), sightings.end(), before))
        std::sort(sightings.begin(), sightings.end(), before);
    size_t coordinates = 0;
    for (size_t i = 0; i < sightings.size(); ++i)
        if (i == 0 || sightings[i].at != sightings[i - 1].at) ++coordinates;
    RegionTable::Entries sets;
    sets.reserve(coordinates);
    for (const Sighting& s : sightings) {
        if (sets.empty() || sets.back().first != s.at) sets.emplace_back(s.at, RegionRecords());
        sets.back().second.insert(s.quality, s.region);
    }
    return sets;
}

// A table that already held records (a second build) keeps them ahead of
// the new ones, as if they had been read first.
void addSets(RegionTable& table, std::vector<Sighting>& sightings) {
    mergeInto(table, setsOf(sightings), [](RegionRecords& held, const RegionRecords& added) {
        for (const RegionRecord& r : added) held.insert(r.quality, r.region);
    });
}

// The regions are walked in coordinate order, which is not the order they
// lie in memory, and for each the walk reads a few fields, then the unit
// list, then the units: loads that each wait for the one before. So what
// the walk will read is asked for ahead, one step of that chain per
// distance: the region's fields far ahead, its list a little later (the
// region has arrived by then), the list's entries and the units closer.
class CollectionPrefetch {
  public:
    explicit CollectionPrefetch(const CKarte::Regions& regions) : regions_(regions) {}

    // Called before the region at `i` is collected.
    void ahead(size_t i) const {
        if (const CRegion* r = region(i + 12)) {
            __builtin_prefetch(&r->kind);
            __builtin_prefetch(&r->name);
            __builtin_prefetch(&r->iron);
            __builtin_prefetch(&r->unitList);
        }
        if (const CRegion* r = region(i + 8); r && r->unitList.allocated())
            __builtin_prefetch(&r->unitList.get());
        if (const CRegion* r = region(i + 4); r && !r->unitList.empty())
            __builtin_prefetch(r->unitList.get().data());
        if (const CRegion* r = region(i + 2))
            for (const auto& unit : r->unitList) {
                __builtin_prefetch(&unit->number);
                __builtin_prefetch(&unit->skills);
            }
    }

  private:
    const CRegion* region(size_t i) const {
        return i < regions_.size() ? (regions_.begin() + i)->second.get() : nullptr;
    }
    const CKarte::Regions& regions_;
};

void indexAll(RegionTables& t) {
    t.allIndex.clear();
    t.allIndex.reserve(t.all.size());
    // The coordinates come sorted, their places in the index at random: each
    // place is asked for a few entries before it is written.
    constexpr size_t kAhead = 8;
    const size_t count = t.all.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) t.allIndex.prefetch((t.all.begin() + i + kAhead)->first);
        t.allIndex.set((t.all.begin() + i)->first, static_cast<uint32_t>(i));
    }
}

}  // namespace

RegionRecords RegionRecords::copy() const {
    RegionRecords copied;
    copied.first_ = first_;
    if (more_) copied.more_ = std::make_unique<std::vector<RegionRecord>>(*more_);
    return copied;
}

bool RegionRecords::insert(int64_t quality, CRegion* region) {
    if (!first_.region) {
        first_ = RegionRecord{quality, region};
        return true;
    }
    if (!more_) {
        if (first_.quality == quality) return false;
        more_ = std::make_unique<std::vector<RegionRecord>>(1, first_);
    }
    // Best first; a record of a quality already held is not entered.
    std::vector<RegionRecord>& records = *more_;
    auto at = std::lower_bound(records.begin(), records.end(), quality,
                               [](const RegionRecord& r, int64_t q) { return r.quality > q; });
    if (at != records.end() && at->quality == quality) return false;
    records.insert(at, RegionRecord{quality, region});
    first_ = records.front();
    return true;
}

void buildDatabases(int32_t newestTurn, const std::vector<CReport*>& reports) {
    if (reports.empty()) return;
    RegionTables& t = tables();
    t.turn = newestTurn;
    // One age and nothing held before: the age's table will equal the whole
    // table, so its records are not gathered separately.
    const bool oneAge = std::all_of(reports.begin(), reports.end(),
                                    [&](const CReport* r) { return r->turn == reports.front()->turn; });
    const bool copyAgeTable = oneAge && t.all.empty() && t.byAge.empty();
    std::vector<Sighting> all;
    std::map<int32_t, std::vector<Sighting>> byAge;
    UnitSightings units;
    size_t unitCount = 0;
    for (CReport* report : reports) unitCount += report->units.size();
    units.reserve(unitCount);
    uint32_t order = 0;
    for (CReport* report : reports) {
        const int32_t age = saturatingSub(newestTurn, report->turn);
        std::vector<Sighting>* ofAge = copyAgeTable ? nullptr : &byAge[age];
        const auto& regions = report->regions().byCoordinates();
        all.reserve(all.size() + regions.size());
        if (ofAge) ofAge->reserve(ofAge->size() + regions.size());
        const CollectionPrefetch prefetch(regions);
        size_t i = 0;
        for (const auto& [at, region] : regions) {
            prefetch.ahead(i++);
            if (region->kind >= CRegion::kRegion && region->kind <= CRegion::kSchemen) {
                const Sighting s{at, order++, region->infoQuality(newestTurn), region.get()};
                all.push_back(s);
                if (ofAge) ofAge->push_back(s);
            }
            units.add(*region, age, newestTurn);
        }
    }
    // Each list goes as soon as its table is made, so they do not all add to
    // the peak.
    const size_t sightingCount = all.size();
    addSets(t.all, all);
    std::vector<Sighting>().swap(all);
    if (copyAgeTable) {
        auto& copied = t.byAge[saturatingSub(newestTurn, reports.front()->turn)].entries();
        copied.reserve(t.all.size());
        for (const auto& [at, records] : t.all) copied.emplace_back(at, records.copy());
    }
    for (auto& [age, sightings] : byAge) {
        addSets(t.byAge[age], sightings);
        std::vector<Sighting>().swap(sightings);
    }
    // With one report whose every region is in the table, the table's
    // positions are the container's.
    const CKarte& sole = reports.front()->regions();
    if (reports.size() == 1 && sightingCount == sole.size() && t.all.size() == sole.size())
        t.allIndex = sole.coordinateIndex();
    else
        indexAll(t);
    units.enter(newestTurn);
    setRegionDatabaseLookup(&lookupForContainers);
}

int32_t databaseTurn() { return tables().turn; }

const RegionTable& regionDatabase() { return tables().all; }
const std::map<int32_t, RegionTable>& regionsByAge() { return tables().byAge; }

CRegion* databaseRegion(const Coordinates& at) {
    const RegionTables& t = tables();
    const uint32_t i = t.allIndex.find(at);
    return i == CoordinateIndex::kNone ? nullptr : (t.all.begin() + i)->second.best();
}

CRegion* databaseRegion(int32_t x, int32_t y, int32_t z) { return databaseRegion(Coordinates{x, y, z}); }

uint32_t databaseSlot(const Coordinates& at) {
    return tables().allIndex.find(at);
}

void clearDatabases() {
    setRegionDatabaseLookup(nullptr);
    RegionTables& t = tables();
    t.turn = 0;
    t.all.clear();
    t.byAge.clear();
    t.allIndex.clear();
    clearUnitDatabase();
}

}  // namespace tavelin
