// The region container; see karte.h.
//
// The report's unit, building and ship tables point into the regions. When
// a region is dropped (a second record of the same place that loses against
// the first), its entries leave those tables before it is destroyed, and
// the region that stays enters its own, so the tables never dangle.
#include "report/karte.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "report/bauwerk.h"
#include "report/einheit.h"
#include "report/radix_sort.h"
#include "report/region.h"
#include "report/report.h"
#include "report/schiff.h"

namespace tavelin {
namespace {

RegionDatabaseLookup& databaseLookup() {
    static RegionDatabaseLookup lookup = nullptr;
    return lookup;
}

bool widensBox(int32_t kind) {
    return kind == CRegion::kRegion || kind == CRegion::kTravelThrough || kind == CRegion::kSchemen;
}

// The number of bits that hold the values 0 to `span`.
unsigned bitsFor(uint32_t span) {
    unsigned bits = 0;
    while (bits < 32 && (span >> bits) != 0) ++bits;
    return bits;
}

// One key per region: x, y and z as offsets from their smallest values,
// packed so that the keys order as the coordinates do, above the region's
// position. Returns the number of position bits, or 0 when there are fewer
// than two regions or the spans do not fit into 64 bits together.
unsigned packKeys(const CKarte::Regions::Entries& entries, std::vector<uint64_t>& keys) {
    if (entries.size() < 2 || entries.size() > UINT32_MAX) return 0;
    Coordinates low = entries.front().first, high = low;
    for (const auto& entry : entries) {
        const Coordinates& c = entry.first;
        low = {std::min(low.x, c.x), std::min(low.y, c.y), std::min(low.z, c.z)};
        high = {std::max(high.x, c.x), std::max(high.y, c.y), std::max(high.z, c.z)};
    }
    auto offset = [](int32_t value, int32_t from) {
        return static_cast<uint32_t>(value) - static_cast<uint32_t>(from);
    };
    const unsigned xBits = bitsFor(offset(high.x, low.x));
    const unsigned yBits = bitsFor(offset(high.y, low.y));
    const unsigned zBits = bitsFor(offset(high.z, low.z));
    const unsigned positionBits = bitsFor(static_cast<uint32_t>(entries.size() - 1));
    if (xBits + yBits + zBits + positionBits > 64) return 0;
    keys.resize(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const Coordinates& c = entries[i].first;
        uint64_t key = offset(c.x, low.x);
        key = key << yBits | offset(c.y, low.y);
        key = key << zBits | offset(c.z, low.z);
        keys[i] = key << positionBits | i;
    }
    return positionBits;
}

template <class Table, class List>
void forget(Table& table, const List& list) {
    for (const auto& entity : list) {
        auto it = table.find(entity->number);
        if (it != table.end() && it->second == entity.get()) table.erase(it);
    }
}

template <class Table, class List>
void enterMissing(Table& table, const List& list) {
    for (const auto& entity : list) table.emplace(entity->number, entity.get());
}

}  // namespace

void RegionBox::widen(int32_t column, int32_t row) {
    if (!hasBox) {
        hasBox = true;
        minColumn = maxColumn = column;
        minRow = maxRow = row;
        return;
    }
    if (column < minColumn) minColumn = column;
    if (column > maxColumn) maxColumn = column;
    if (row < minRow) minRow = row;
    if (row > maxRow) maxRow = row;
}

RegionBox& worldBox() {
    static RegionBox box;
    return box;
}

void setRegionDatabaseLookup(RegionDatabaseLookup lookup) {
    databaseLookup() = lookup;
}

CKarte::CKarte(CReport* report) : report_(report) {}

CKarte::~CKarte() = default;

CRegion* CKarte::add(std::unique_ptr<CRegion> region) {
    const Coordinates c = region->coordinates();
    auto& entries = regions_.entries();
    const uint32_t slot = index_.find(c);
    if (slot != CoordinateIndex::kNone && region->kind >= entries[slot].second->kind) {
        discard(*region, *entries[slot].second);
        return entries[slot].second.get();
    }
    if (widensBox(region->kind)) {
        // Also when the region replaces a guess: the box spans every region
        // the report describes.
        const int32_t column = region->x + region->y / 2;
        box_.widen(column, region->y);
        worldBox().widen(column, region->y);
    }
    region->container = this;
    if (region->island != 0) islandNames_ = true;
    CRegion* added = region.get();
    if (slot == CoordinateIndex::kNone) {
        added->containerSlot_ = order_.size();
        order_.push_back(added);
        if (!entries.empty() && !(entries.back().first < c)) sorted_ = false;
        index_.set(c, static_cast<uint32_t>(entries.size()));
        entries.emplace_back(c, std::move(region));
        return added;
    }
    std::unique_ptr<CRegion> old = std::move(entries[slot].second);
    added->containerSlot_ = old->containerSlot_;
    order_[added->containerSlot_] = added;
    entries[slot].second = std::move(region);
    discard(*old, *added);
    return added;
}

const CKarte::Regions& CKarte::byCoordinates() const {
    if (!sorted_) sortRegions();
    return regions_;
}

void CKarte::sortRegions() const {
    auto& entries = regions_.entries();
    std::vector<uint64_t> keys;
    const unsigned positionBits = packKeys(entries, keys);
    if (positionBits == 0) {
        sortRegionsByComparison();
        return;
    }
    // The coordinates are unique, so the position bits below them need no
    // sorting.
    radixSortFrom(keys, positionBits);
    const uint64_t positionMask = (uint64_t{1} << positionBits) - 1;
    // The regions move into a new vector in their order: its writes are in
    // sequence and the reads independent of each other, where following
    // the cycles of the permutation in place would wait for each read.
    Regions::Entries sorted;
    sorted.reserve(entries.size());
    std::vector<uint32_t> moved(entries.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        const size_t from = static_cast<size_t>(keys[i] & positionMask);
        sorted.emplace_back(entries[from].first, std::move(entries[from].second));
        moved[from] = static_cast<uint32_t>(i);
    }
    entries.swap(sorted);
    index_.renumber(moved);
    sorted_ = true;
}

void CKarte::sortRegionsByComparison() const {
    auto& entries = regions_.entries();
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // The index places are at random: each is asked for a few entries ahead.
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i + kAhead < entries.size()) index_.prefetch(entries[i + kAhead].first);
        index_.set(entries[i].first, static_cast<uint32_t>(i));
    }
    sorted_ = true;
}

void CKarte::discard(CRegion& dropped, CRegion& kept) {
    if (!report_) return;
    forget(report_->units, dropped.unitList);
    forget(report_->buildings, dropped.buildingList);
    forget(report_->ships, dropped.shipList);
    enterMissing(report_->units, kept.unitList);
    enterMissing(report_->buildings, kept.buildingList);
    enterMissing(report_->ships, kept.shipList);
}

CRegion* CKarte::at(const Coordinates& c) const {
    const uint32_t slot = index_.find(c);
    return slot == CoordinateIndex::kNone ? nullptr : regions_.entries()[slot].second.get();
}

CRegion* CKarte::find(int32_t x, int32_t y, int32_t z, bool useDatabase) const {
    if (CRegion* region = at({x, y, z})) return region;
    if (useDatabase && databaseLookup()) {
        if (CRegion* region = databaseLookup()(x, y, z)) return region;
    }
    return &CRegion::empty();
}

CRegion* CKarte::findDisplayed(int32_t column, int32_t row, int32_t z, bool useDatabase) const {
    const int32_t halfRowUp = row > 0 ? (row + 1) / 2 : row / 2;
    return find(column - halfRowUp, row, z, useDatabase);
}

}  // namespace tavelin
