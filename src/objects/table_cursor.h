// A remembered position in an ordered map, for scripts that walk a table
// with rising indices (db.REGION[i], REPORT[dr].REGION[i]).
//
// The position is kept as (index, key) rather than as an iterator: the key
// is found again in the map that is asked now, so a rebuilt or changed
// table can never leave a dangling iterator behind; a key that is gone
// restarts the walk at the first element. From the remembered element the
// cursor steps forward or backward, so a loop over all entries costs one
// step per entry besides the key lookup.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>

namespace tavelin {

template <typename Map>
class TableCursor {
  public:
    using Key = typename Map::key_type;

    // The element at `position` (0 <= position < table.size()).
    typename Map::const_iterator at(const Map& table, int64_t position) {
        auto it = table.begin();
        int64_t at = 0;
        if (position != 0 && key_ && size_ == table.size()) {
            auto remembered = table.find(*key_);
            if (remembered != table.end()) {
                it = remembered;
                at = position_;
            }
        }
        // Walk from whichever of start, remembered place and end is nearest.
        const int64_t size = static_cast<int64_t>(table.size());
        if (position < at - position) {
            it = table.begin();
            at = 0;
        } else if (size - position < (position > at ? position - at : at - position)) {
            it = table.end();
            at = size;
        }
        std::advance(it, position - at);
        key_ = it->first;
        position_ = position;
        size_ = table.size();
        return it;
    }

    void reset() { key_.reset(); }

  private:
    std::optional<Key> key_;
    int64_t position_ = 0;
    size_t size_ = 0;  // a table of another size is another table
};

}  // namespace tavelin
