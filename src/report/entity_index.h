// The by-key index of a region's units, buildings, ships, borders and
// resources: a FlatTable of (key, entity) pairs, allocated with the first
// entry, that is filled while the region is read.
//
// A region holds a handful of entities of each kind and a large report
// hundreds of thousands of regions; a std::map node per entry (and 48 bytes
// per empty map) was a large share of a loaded report. Reports list
// entities by rising number in the common case, so entering one is an
// append; an entry out of order is inserted at its place. As with the map
// it replaces, the first entry of a key stays and later duplicates are not
// entered. The vector itself is allocated with the first entry.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "report/flat_table.h"

namespace tavelin {

template <class Key, class T>
class EntityIndex {
  public:
    using Table = FlatTable<Key, T*>;
    using key_type = Key;
    using mapped_type = T*;
    using value_type = typename Table::value_type;
    using Entries = typename Table::Entries;
    using const_iterator = typename Table::const_iterator;
    using iterator = const_iterator;

    // Enters `entity` under `key` unless the key is taken; true if entered.
    bool insert(Key key, T* entity) {
        if (!table_) table_ = std::make_unique<Table>();
        Entries& e = table_->entries();
        if (e.empty() || e.back().first < key) {
            e.emplace_back(key, entity);
            return true;
        }
        auto at = table_->lower_bound(key);
        if (at != e.cend() && at->first == key) return false;
        e.emplace(at, key, entity);
        return true;
    }

    const_iterator find(const Key& key) const { return table().find(key); }
    size_t count(const Key& key) const { return table().count(key); }
    T* at(const Key& key) const { return table().at(key); }

    const_iterator begin() const { return table().begin(); }
    const_iterator end() const { return table().end(); }
    size_t size() const { return table().size(); }
    bool empty() const { return table().empty(); }

  private:
    const Table& table() const {
        static const Table none;
        return table_ ? *table_ : none;
    }

    std::unique_ptr<Table> table_;
};

// Texts used as index keys, as small ids: a process-wide table, compared
// exactly. internIndexKey never gives 0; findIndexKey answers 0 for a text
// not in the table.
uint32_t internIndexKey(std::string_view text);
uint32_t findIndexKey(std::string_view text);

// Resources are keyed by the compactKey of their type (the callers make
// it). The key is kept as the id of its text (the type names of a report
// are few) and looked up by text, exactly as a map of texts would. The
// order of iteration is that of the ids, not of the texts.
template <class T>
class TypeKeyedIndex : public EntityIndex<uint32_t, T> {
    using Base = EntityIndex<uint32_t, T>;

  public:
    using typename Base::const_iterator;

    bool insert(std::string_view type, T* entity) {
        return Base::insert(internIndexKey(type), entity);
    }
    const_iterator find(std::string_view type) const {
        const uint32_t key = findIndexKey(type);
        return key == 0 ? this->end() : Base::find(key);
    }
    size_t count(std::string_view type) const { return find(type) == this->end() ? 0 : 1; }
    T* at(std::string_view type) const {
        auto found = find(type);
        if (found == this->end()) throw std::out_of_range("TypeKeyedIndex::at");
        return found->second;
    }
    // Texts and string literals go to the text forms, not to the id.
    const_iterator find(const std::string& type) const { return find(std::string_view(type)); }
    const_iterator find(const char* type) const { return find(std::string_view(type)); }
    size_t count(const std::string& type) const { return count(std::string_view(type)); }
    size_t count(const char* type) const { return count(std::string_view(type)); }
    T* at(const std::string& type) const { return at(std::string_view(type)); }
    T* at(const char* type) const { return at(std::string_view(type)); }
};

}  // namespace tavelin
