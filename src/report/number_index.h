// The report's tables of units, buildings and ships by number: a hash index
// over a vector of (number, entity) pairs, with the interface of the
// std::map it replaced (find, count, at, operator[], emplace, erase, and a
// walk in rising number order).
//
// A large report holds a hundred thousand units, and every message of the
// report looks up up to four unit numbers at the end of reading; a tree
// walk per lookup missed the cache at every level and was a visible share
// of the load. Open addressing answers with one or two cache lines. The
// entries stay in the order they were entered, which is what lookups need;
// a walk over the table (begin()) first sorts them by number, so walks see
// the order of the map. The index is rebuilt after such a sort.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tavelin {

template <class T>
class NumberIndex {
  public:
    using key_type = int32_t;
    using mapped_type = T*;
    using value_type = std::pair<int32_t, T*>;
    using Entries = std::vector<value_type>;
    using iterator = typename Entries::iterator;
    using const_iterator = typename Entries::const_iterator;

    // Walks in rising number order. An iterator from find() stays valid
    // until the next change or walk.
    iterator begin() {
        sortIfNeeded();
        return entries_.begin();
    }
    iterator end() { return entries_.end(); }
    const_iterator begin() const {
        sortIfNeeded();
        return entries_.begin();
    }
    const_iterator end() const { return entries_.end(); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    // The entries in storage order, for a pass that does not care about the
    // order and should not sort the table for it.
    const Entries& unordered() const { return entries_; }

    iterator find(int32_t key) {
        const uint32_t i = slotOf(key);
        return i == kNone ? entries_.end() : entries_.begin() + i;
    }
    const_iterator find(int32_t key) const {
        const uint32_t i = slotOf(key);
        return i == kNone ? entries_.end() : entries_.begin() + i;
    }
    size_t count(int32_t key) const { return slotOf(key) == kNone ? 0 : 1; }
    T* at(int32_t key) const {
        const uint32_t i = slotOf(key);
        if (i == kNone) throw std::out_of_range("NumberIndex::at");
        return entries_[i].second;
    }

    // Ask the processor for what a find() of the number will read, one step
    // of it at a time, so that a pass over many numbers in no useful order
    // can overlap their waits: first the hash slot, then (with the slot at
    // hand) the entry it points to.
    void prefetchSlot(int32_t key) const {
        if (used_ != 0) __builtin_prefetch(&slots_[home(key)]);
    }
    void prefetchEntry(int32_t key) const {
        const uint32_t i = slotOf(key);
        if (i != kNone) __builtin_prefetch(&entries_[i]);
    }

    // The entry of the number, entered empty if missing.
    T*& operator[](int32_t key) { return emplace(key, nullptr).first->second; }
    // Enters (key, value) unless the number is there; the entry and whether
    // it was entered.
    std::pair<iterator, bool> emplace(int32_t key, T* value) {
        const uint32_t i = slotOf(key);
        if (i != kNone) return {entries_.begin() + i, false};
        if (!entries_.empty() && !(entries_.back().first < key)) sorted_ = false;
        put(key, static_cast<uint32_t>(entries_.size()));
        entries_.emplace_back(key, value);
        return {entries_.end() - 1, true};
    }
    // As emplace(); the hint is not needed.
    iterator emplace_hint(const_iterator, int32_t key, T* value) {
        return emplace(key, value).first;
    }
    // Removes the entry; the last entry takes its place.
    void erase(const_iterator at) {
        const size_t i = static_cast<size_t>(at - entries_.cbegin());
        remove(entries_[i].first);
        if (i + 1 != entries_.size()) {
            entries_[i] = entries_.back();
            put(entries_[i].first, static_cast<uint32_t>(i));
            sorted_ = false;
        }
        entries_.pop_back();
    }
    size_t erase(int32_t key) {
        auto found = find(key);
        if (found == end()) return 0;
        erase(found);
        return 1;
    }
    void clear() {
        entries_.clear();
        slots_.clear();
        used_ = 0;
        sorted_ = true;
    }

  private:
    static constexpr uint32_t kNone = UINT32_MAX;
    struct Slot {
        int32_t key = 0;
        uint32_t at = kNone;
    };

    size_t home(int32_t key) const {
        uint64_t h = static_cast<uint32_t>(key) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(h >> 32) & (slots_.size() - 1);
    }
    size_t next(size_t i) const { return (i + 1) & (slots_.size() - 1); }

    uint32_t slotOf(int32_t key) const {
        if (used_ == 0) return kNone;
        for (size_t i = home(key);; i = next(i)) {
            const Slot& s = slots_[i];
            if (s.at == kNone) return kNone;
            if (s.key == key) return s.at;
        }
    }
    void put(int32_t key, uint32_t at) const {
        if ((used_ + 1) * 2 > slots_.size()) grow();
        for (size_t i = home(key);; i = next(i)) {
            Slot& s = slots_[i];
            if (s.at == kNone) {
                s = Slot{key, at};
                ++used_;
                return;
            }
            if (s.key == key) {
                s.at = at;
                return;
            }
        }
    }
    // Deletion with backward shift: later entries of the probe run move up
    // so that no lookup stops early at the hole.
    void remove(int32_t key) {
        size_t i = home(key);
        while (slots_[i].key != key || slots_[i].at == kNone) {
            if (slots_[i].at == kNone) return;
            i = next(i);
        }
        for (size_t j = next(i);; j = next(j)) {
            if (slots_[j].at == kNone) break;
            const size_t h = home(slots_[j].key);
            // The entry at j may fill the hole at i if its home is not in (i, j].
            const bool between = i <= j ? (h > i && h <= j) : (h > i || h <= j);
            if (!between) {
                slots_[i] = slots_[j];
                i = j;
            }
        }
        slots_[i] = Slot{};
        --used_;
    }
    void grow() const {
        std::vector<Slot> old;
        old.swap(slots_);
        slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
        used_ = 0;
        for (const Slot& s : old)
            if (s.at != kNone) put(s.key, s.at);
    }
    void sortIfNeeded() const {
        if (sorted_) return;
        std::sort(entries_.begin(), entries_.end(),
                  [](const value_type& a, const value_type& b) { return a.first < b.first; });
        for (size_t i = 0; i < entries_.size(); ++i)
            put(entries_[i].first, static_cast<uint32_t>(i));
        sorted_ = true;
    }

    // Mutable: a walk of a const table may sort and re-index it.
    mutable Entries entries_;
    mutable std::vector<Slot> slots_;
    mutable size_t used_ = 0;
    mutable bool sorted_ = true;
};

}  // namespace tavelin
