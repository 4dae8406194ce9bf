// A remembered position in an ordered table, for scripts that walk it with
// rising indices (db.UNIT[i], db.REGION[i], REPORT[dr].REGION[i],
// REPORT[dr].MESSAGE[i]).
//
// The cursor holds the element itself (an iterator), so the step from i to
// i+1 is one move in the table and reading the element needs no lookup by
// its key: a walk over a table of a million units touches each node once
// instead of searching the tree from the root at every step, which is what
// made large walks slower per unit than small ones.
//
// A table with random access (a sorted vector) needs no kept place: its
// element i is reached directly, and nothing is kept that could go stale.
//
// For the others (trees, lists) an iterator must not outlive the table's
// nodes. The cursor trusts the kept iterator only while the same table, of
// the same size, is asked, and never for index 0, which always starts
// afresh; whoever rebuilds the tables while the cursor lives calls reset()
// (setBaseReport does it for all cursors, since each template starts with
// it). Besides the kept place the walk may start from either end of the
// table, whichever is nearest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>

namespace tavelin {

template <typename Table>
class TableCursor {
  public:
    using Iterator = typename Table::const_iterator;

    // The element at `position` (0 <= position < table.size()).
    Iterator at(const Table& table, int64_t position) {
        if constexpr (kRandomAccess)
            return table.begin() + static_cast<std::ptrdiff_t>(position);
        else
            return step(table, position);
    }

    void reset() { table_ = nullptr; }

  private:
    static constexpr bool kRandomAccess =
        std::is_base_of_v<std::random_access_iterator_tag,
                          typename std::iterator_traits<Iterator>::iterator_category>;

    // From the kept place or the nearer end, and keep the new place.
    Iterator step(const Table& table, int64_t position) {
        const int64_t size = static_cast<int64_t>(table.size());
        Iterator it = table.begin();
        int64_t from = 0;
        if (position != 0 && table_ == &table && size_ == table.size()) {
            const int64_t kept = position - position_;
            const int64_t distance = kept < 0 ? -kept : kept;
            if (distance <= position && distance <= size - position) {
                it = it_;
                from = position_;
            } else if (size - position < position) {
                it = table.end();
                from = size;
            }
        } else if (size - position < position) {
            it = table.end();
            from = size;
        }
        std::advance(it, position - from);
        table_ = &table;
        size_ = table.size();
        it_ = it;
        position_ = position;
        return it;
    }

    const Table* table_ = nullptr;  // null: nothing kept
    size_t size_ = 0;
    Iterator it_{};
    int64_t position_ = 0;
};

}  // namespace tavelin
