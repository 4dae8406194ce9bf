// The by-key index of a region's units, buildings, ships, borders and
// resources: (key, entity) pairs sorted by key in one CompactVector, which
// is allocated with the first entry and costs the region one pointer.
//
// A region holds a handful of entities of each kind and a large report
// hundreds of thousands of regions; a std::map node per entry (and 48 bytes
// per empty map) was a large share of a loaded report, and a table object
// behind a pointer still cost a second allocation per filled index. Reports
// list entities by rising number in the common case, so entering one is an
// append; an entry out of order is inserted at its place. As with the map
// it replaces, the first entry of a key stays and later duplicates are not
// entered.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "block/compact_vector.h"
#include "block/rare_member.h"

namespace tavelin {

template <class Key, class T>
class EntityIndex {
  public:
    using key_type = Key;
    using mapped_type = T*;
    using value_type = std::pair<Key, T*>;
    using const_iterator = const value_type*;
    using iterator = const_iterator;

    // Makes room for `count` more entries.
    void reserve(size_t count) { entries_.reserve(entries_.size() + count); }

    // Enters `entity` under `key` unless the key is taken; true if entered.
    bool insert(Key key, T* entity) {
        if (entries_.empty() || entries_.back().first < key) {
            entries_.emplace_back(key, entity);
            return true;
        }
        const size_t at = static_cast<size_t>(lowerBound(key) - begin());
        if (at < entries_.size() && entries_[at].first == key) return false;
        entries_.emplace_back(key, entity);
        std::rotate(entries_.begin() + at, entries_.end() - 1, entries_.end());
        return true;
    }

    const_iterator find(const Key& key) const {
        const_iterator at = lowerBound(key);
        return at != end() && at->first == key ? at : end();
    }
    size_t count(const Key& key) const { return find(key) == end() ? 0 : 1; }
    T* at(const Key& key) const {
        const_iterator found = find(key);
        if (found == end()) throw std::out_of_range("EntityIndex::at");
        return found->second;
    }

    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

  private:
    const_iterator lowerBound(const Key& key) const {
        return std::lower_bound(begin(), end(), key,
                                [](const value_type& e, const Key& k) { return e.first < k; });
    }

    CompactVector<value_type> entries_;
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

// The same reading interface over a region's own list of entities keyed by
// T::indexKey() (an internIndexKey id), without a table: a region holds a
// handful of resources, so a scan of its list finds one as fast as a table
// would, and the table with its two allocations per region is saved. The
// first entity of a key in list order is the one found, as with the table
// that was filled in list order. No iteration: callers look up by type.
template <class T>
class ListKeyedIndex {
  public:
    using List = RareMember<std::vector<std::unique_ptr<T>>>;
    struct Entry {
        uint32_t first = 0;
        T* second = nullptr;
    };
    // What find() answers: an entry, or the end.
    class const_iterator {
      public:
        const_iterator() = default;
        explicit const_iterator(Entry entry) : entry_(entry) {}
        const Entry& operator*() const { return entry_; }
        const Entry* operator->() const { return &entry_; }
        friend bool operator==(const const_iterator& a, const const_iterator& b) {
            return a.entry_.second == b.entry_.second;
        }

      private:
        Entry entry_;
    };

    explicit ListKeyedIndex(const List& list) : list_(&list) {}
    ListKeyedIndex(const ListKeyedIndex&) = delete;
    ListKeyedIndex& operator=(const ListKeyedIndex&) = delete;

    const_iterator find(std::string_view type) const { return findKey(findIndexKey(type)); }
    const_iterator find(const std::string& type) const { return find(std::string_view(type)); }
    const_iterator find(const char* type) const { return find(std::string_view(type)); }
    const_iterator findKey(uint32_t key) const {
        if (key == 0) return end();
        for (const auto& entity : list_->get())
            if (entity->indexKey() == key) return const_iterator(Entry{key, entity.get()});
        return end();
    }
    const_iterator end() const { return const_iterator(); }
    size_t count(std::string_view type) const { return find(type) == end() ? 0 : 1; }
    T* at(std::string_view type) const {
        const_iterator found = find(type);
        if (found == end()) throw std::out_of_range("ListKeyedIndex::at");
        return found->second;
    }
    // The number of different keys.
    size_t size() const {
        const auto& list = list_->get();
        size_t keys = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            const uint32_t key = list[i]->indexKey();
            bool seen = false;
            for (size_t j = 0; j < i && !seen; ++j) seen = list[j]->indexKey() == key;
            if (!seen) ++keys;
        }
        return keys;
    }
    bool empty() const { return list_->empty(); }

  private:
    const List* list_;
};

}  // namespace tavelin
