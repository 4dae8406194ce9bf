// Slot pools for report records; see entity_pool.h.
#include "report/entity_pool.h"

#include <new>

namespace tavelin {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

// Large enough that the chunks are few, small enough that a small report
// does not hold much unused room.
constexpr size_t kChunkBytes = 64 * 1024;

size_t roundUp(size_t size, size_t alignment) {
    return (size + alignment - 1) / alignment * alignment;
}

}  // namespace

SlotPool::SlotPool(size_t slotSize, size_t alignment)
    : objectSize_(slotSize),
      slotSize_(roundUp(slotSize < sizeof(FreeSlot) ? sizeof(FreeSlot) : slotSize,
                        alignment < alignof(FreeSlot) ? alignof(FreeSlot) : alignment)) {}

void* SlotPool::allocate(size_t size) {
    if (!kPooled || size != objectSize_) return ::operator new(size);
    if (free_) {
        FreeSlot* slot = free_;
        free_ = slot->next;
        return slot;
    }
    if (static_cast<size_t>(end_ - next_) < slotSize_) refill();
    void* slot = next_;
    next_ += slotSize_;
    return slot;
}

void SlotPool::release(void* slot, size_t size) {
    if (!slot) return;
    if (!kPooled || size != objectSize_) {
        ::operator delete(slot);
        return;
    }
    auto* freed = static_cast<FreeSlot*>(slot);
    freed->next = free_;
    free_ = freed;
}

void SlotPool::refill() {
    const size_t slots = kChunkBytes / slotSize_ > 0 ? kChunkBytes / slotSize_ : 1;
    // Chunks are kept for the whole run: they hold the slots handed out.
    next_ = static_cast<char*>(::operator new(slots * slotSize_));
    end_ = next_ + slots * slotSize_;
}

}  // namespace tavelin
