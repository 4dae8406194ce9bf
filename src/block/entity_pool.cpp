// Slot pools for report records; see entity_pool.h.
#include "block/entity_pool.h"

#include <array>
#include <new>
#include <utility>

namespace tavelin {
namespace {

// Large enough that the chunks are few, small enough that a small report
// does not hold much unused room.
constexpr size_t kChunkBytes = 64 * 1024;

}  // namespace

namespace detail {

template <size_t... I>
constexpr std::array<SlotPool, sizeof...(I)> makeBlockPools(std::index_sequence<I...>) {
    return {SlotPool((I + 1) * kBlockClass, 8)...};
}

constinit std::array<SlotPool, kMaxPooledBlock / kBlockClass> blockPools =
    makeBlockPools(std::make_index_sequence<kMaxPooledBlock / kBlockClass>());

}  // namespace detail

void SlotPool::refill() {
    const size_t slots = kChunkBytes / slotSize_ > 0 ? kChunkBytes / slotSize_ : 1;
    // Chunks are kept for the whole run: they hold the slots handed out.
    next_ = static_cast<char*>(::operator new(slots * slotSize_));
    end_ = next_ + slots * slotSize_;
}

}  // namespace tavelin
