// The region container of one report, and the bounding boxes of the map.
//
// Regions are kept by coordinates (the order every map and listing walks)
// and in the order they were added. A coordinate holds one region: when a
// report describes it twice (a region and a travel-through record of the
// same place, or a neighbour-only guess), the record of the smaller kind
// number is the better one and stays.
//
// Lookups by coordinates go through a hash index; the walk in coordinate
// order uses a vector of the regions that is sorted when it is first walked
// after regions were added out of order (the index then follows the new
// positions). Reading a report costs no tree inserts, and a walk no tree
// steps. Reports seldom list their regions by x first, so that first walk
// moves nearly every region: it sorts compact keys (the coordinates packed
// into one integer above the old position) and then moves the regions and
// renumbers the index in one pass each.
//
// The box spans the regions the report really describes (kinds 0, 1, 3) in
// the column-and-row view of the hex map (column x + y/2, row y); maps are
// drawn within it. A process-wide box spans all reports.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "block/flat_table.h"
#include "report/coordinate_index.h"
#include "report/coordinates.h"

namespace tavelin {

class CRegion;
class CReport;

// Smallest and largest column and row of the boxed regions.
struct RegionBox {
    bool hasBox = false;
    int32_t minColumn = 0, maxColumn = 0;
    int32_t maxRow = 0, minRow = 0;

    // Starts the box or widens it to hold the point.
    void widen(int32_t column, int32_t row);
};

// The box over all reports of the run.
RegionBox& worldBox();

// The region database answers find() for coordinates a report lacks; it
// sits beside this container and installs its lookup at start-up. The
// function returns the database region at the coordinates, or nullptr.
using RegionDatabaseLookup = CRegion* (*)(int32_t x, int32_t y, int32_t z);
void setRegionDatabaseLookup(RegionDatabaseLookup lookup);

class CKarte {
  public:
    explicit CKarte(CReport* report);
    CKarte(const CKarte&) = delete;
    CKarte& operator=(const CKarte&) = delete;
    virtual ~CKarte();

    // Adds the region unless a region of a smaller or equal kind number is
    // at its coordinates (then the new one is destroyed). Returns the region
    // that is at those coordinates afterwards.
    CRegion* add(std::unique_ptr<CRegion> region);

    // Tells the container that a region at the coordinates will be added
    // soon (the reader calls it at a region's header, before reading the
    // region's lines), so that the lookup of add() finds its memory cached.
    void expect(const Coordinates& c) const { index_.prefetch(c); }

    // The region at the coordinates; if missing and `useDatabase` is set,
    // the database region there; otherwise the shared empty region.
    CRegion* find(int32_t x, int32_t y, int32_t z, bool useDatabase) const;
    // find() in the map's column-and-row view: x = column - ceil(row / 2).
    CRegion* findDisplayed(int32_t column, int32_t row, int32_t z, bool useDatabase) const;
    // The region at the coordinates, or nullptr.
    CRegion* at(const Coordinates& c) const;

    const RegionBox& box() const { return box_; }
    bool hasBox() const { return box_.hasBox; }
    int32_t minColumn() const { return box_.minColumn; }
    int32_t maxColumn() const { return box_.maxColumn; }
    int32_t maxRow() const { return box_.maxRow; }
    int32_t minRow() const { return box_.minRow; }

    // Whether a region that was added had an island name. Reports rarely
    // name islands per region, and the search for named regions after
    // reading would otherwise visit every region in coordinate order, which
    // is not the order they lie in memory.
    bool hasIslandNames() const { return islandNames_; }

    CReport* report() const { return report_; }
    // Regions in the order they were added (a replaced region's place is
    // taken by its replacement).
    const std::vector<CRegion*>& order() const { return order_; }
    using Regions = FlatTable<Coordinates, std::unique_ptr<CRegion>>;
    // The regions in coordinate order (x, then y, then z); the container
    // owns them. Valid until the next add().
    const Regions& byCoordinates() const;
    // Coordinates -> position in byCoordinates(); valid as long as that is.
    const CoordinateIndex& coordinateIndex() const {
        byCoordinates();
        return index_;
    }
    size_t size() const { return regions_.size(); }

  private:
    // Takes the dropped region's entities out of the report's tables and
    // enters the kept region's where the tables have none.
    void discard(CRegion& dropped, CRegion& kept);
    // Sorts the regions by coordinates and points the index at the new
    // positions.
    void sortRegions() const;
    // The same for coordinates whose spans do not pack into one key.
    void sortRegionsByComparison() const;

    RegionBox box_;
    CReport* report_;
    std::vector<CRegion*> order_;
    // Sorted only while `sorted_`; the index maps coordinates to positions.
    mutable Regions regions_;
    mutable CoordinateIndex index_;
    mutable bool sorted_ = true;
    bool islandNames_ = false;
};

}  // namespace tavelin
