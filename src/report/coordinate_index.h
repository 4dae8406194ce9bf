// A hash index from map coordinates to a slot number (an index into a
// vector that the owner keeps).
//
// Regions are looked up by coordinates far more often than they are added:
// every neighbour tag, every message attached to a region, every map cell
// and every island step asks for one. Open addressing over one array of
// (coordinates, slot) entries answers with one or two cache lines, where
// a tree walk misses the cache at every level. The table doubles when it
// is half full, so probe runs stay short.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "report/coordinates.h"

namespace tavelin {

class CoordinateIndex {
  public:
    static constexpr uint32_t kNone = UINT32_MAX;

    // The slot of the coordinates, or kNone.
    uint32_t find(const Coordinates& c) const {
        if (used_ == 0) return kNone;
        for (size_t i = home(c);; i = (i + 1) & mask_) {
            const Entry& e = entries_[i];
            if (e.slot == kNone) return kNone;
            if (e.at == c) return e.slot;
        }
    }

    // Enters or replaces the slot of the coordinates.
    void set(const Coordinates& c, uint32_t slot) {
        if ((used_ + 1) * 2 > entries_.size()) grow();
        for (size_t i = home(c);; i = (i + 1) & mask_) {
            Entry& e = entries_[i];
            if (e.slot == kNone) {
                e = Entry{c, slot};
                ++used_;
                return;
            }
            if (e.at == c) {
                e.slot = slot;
                return;
            }
        }
    }

    // Asks the processor to fetch the home slot of the coordinates ahead of
    // a find() or set() that follows much later: the table is far larger
    // than the cache, so each lookup would otherwise wait for memory.
    void prefetch(const Coordinates& c) const {
#if defined(__GNUC__) || defined(__clang__)
        if (!entries_.empty()) __builtin_prefetch(&entries_[home(c)]);
#else
        (void)c;
#endif
    }

    // Makes room for `count` entries in all.
    void reserve(size_t count) {
        while (count * 2 > entries_.size()) grow();
    }

    // Gives every entry the slot `moved[slot]`: for an owner that reorders
    // its vector, one pass over the table in storage order instead of a
    // lookup at a random place per entry. Every slot held must be an index
    // into `moved`.
    void renumber(const std::vector<uint32_t>& moved) {
        for (Entry& e : entries_)
            if (e.slot != kNone) e.slot = moved[e.slot];
    }

    size_t size() const { return used_; }
    void clear() {
        entries_.clear();
        used_ = 0;
        mask_ = 0;
    }

  private:
    struct Entry {
        Coordinates at;
        uint32_t slot = kNone;
    };

    size_t home(const Coordinates& c) const {
        uint64_t h = static_cast<uint32_t>(c.x) * 0x9E3779B97F4A7C15ull;
        h ^= static_cast<uint32_t>(c.y) * 0xC2B2AE3D27D4EB4Full;
        h ^= static_cast<uint32_t>(c.z) * 0x165667B19E3779F9ull;
        h ^= h >> 29;
        return static_cast<size_t>(h) & mask_;
    }

    void grow() {
        std::vector<Entry> old;
        old.swap(entries_);
        entries_.assign(old.empty() ? 64 : old.size() * 2, Entry{});
        mask_ = entries_.size() - 1;
        used_ = 0;
        for (const Entry& e : old)
            if (e.slot != kNone) set(e.at, e.slot);
    }

    std::vector<Entry> entries_;
    size_t mask_ = 0;
    size_t used_ = 0;
};

}  // namespace tavelin
