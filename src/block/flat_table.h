// A read-mostly ordered table: a sorted vector of (key, value) pairs with
// the read interface of a std::map (find, at, count, lower_bound, begin/end
// in key order, size).
//
// The databases and the region containers are filled once, after or while
// a report is read, and then only looked up and walked in key order. A tree
// node per entry cost an allocation on every insert, a cache miss per level
// on every lookup and a free per entry at the end; a vector that is sorted
// once costs none of that, and its iterators are random access, so a script
// that walks db.UNIT[i] reaches entry i without stepping through the ones
// before it. The builders fill the vector through entries() and leave it
// sorted by key.
#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tavelin {

template <class Key, class Value>
class FlatTable {
  public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = std::pair<Key, Value>;
    using Entries = std::vector<value_type>;
    using const_iterator = typename Entries::const_iterator;
    using iterator = const_iterator;

    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    const_iterator lower_bound(const Key& key) const {
        return std::lower_bound(begin(), end(), key,
                                [](const value_type& e, const Key& k) { return e.first < k; });
    }
    const_iterator find(const Key& key) const {
        auto at = lower_bound(key);
        return at != end() && at->first == key ? at : end();
    }
    size_t count(const Key& key) const { return find(key) == end() ? 0 : 1; }
    const Value& at(const Key& key) const {
        auto found = find(key);
        if (found == end()) throw std::out_of_range("FlatTable::at");
        return found->second;
    }

    // For the builders: the entries, to be left sorted by key without
    // duplicate keys.
    Entries& entries() { return entries_; }
    void clear() { entries_.clear(); }

  private:
    Entries entries_;
};

// Merges sorted, duplicate-free entries into a table: entries of new keys
// go in at their place; for a key the table holds already,
// `combine(held, added)` folds the new value into the held one.
template <class Key, class Value, class Combine>
void mergeInto(FlatTable<Key, Value>& table, typename FlatTable<Key, Value>::Entries&& added,
               Combine combine) {
    auto& held = table.entries();
    if (held.empty()) {
        held = std::move(added);
        return;
    }
    typename FlatTable<Key, Value>::Entries merged;
    merged.reserve(held.size() + added.size());
    auto a = held.begin();
    auto b = added.begin();
    while (a != held.end() || b != added.end()) {
        if (b == added.end() || (a != held.end() && a->first < b->first)) {
            merged.push_back(std::move(*a++));
        } else if (a == held.end() || b->first < a->first) {
            merged.push_back(std::move(*b++));
        } else {
            combine(a->second, b->second);
            merged.push_back(std::move(*a++));
            ++b;
        }
    }
    held = std::move(merged);
}

}  // namespace tavelin
