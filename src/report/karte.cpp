// The region container; see karte.h.
//
// The report's unit, building and ship tables point into the regions. When
// a region is dropped (a second record of the same place that loses against
// the first), its entries leave those tables before it is destroyed, and
// the region that stays enters its own, so the tables never dangle.
#include "report/karte.h"

#include <algorithm>

#include "report/bauwerk.h"
#include "report/einheit.h"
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
