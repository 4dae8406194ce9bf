// Storage for the small records a report holds by the hundred thousand.
//
// Units, regions, resources, buildings, ships and borders are allocated one
// by one, each with its own unique_ptr owner. From the general heap every one costs a block header
// and the rounding of its size (a 32-byte resource took 48 bytes), and the
// allocator's bookkeeping on every call. A SlotPool hands out slots of one
// size carved from large chunks, and keeps returned slots for the next
// request; chunks are never given back (reports live for the whole run, and
// a second report reuses the slots of one that was freed). The classes that
// use it route their own operator new and delete here, so owners keep
// plain unique_ptrs.
//
// The records' variable-sized blocks (attribute stores, compact vectors)
// come from pools too: allocateBlock serves sizes up to kMaxPooledBlock in
// classes of 16 bytes, one slot pool each. A report allocates such blocks
// by the hundred thousand and frees few of them, and the general heap spent
// more on the call (and an 8-byte header) than the block held. Larger
// blocks go to the general heap. The caller names the size again when it
// releases a block, as with sized delete.
//
// Built with AddressSanitizer the pools step aside and the heap serves
// every request, so that the sanitizer still sees each record.
#pragma once

#include <array>
#include <cstddef>
#include <new>

#include "block/lasting.h"

namespace tavelin {

class SlotPool {
  public:
    // Whether the pools serve at all (not under AddressSanitizer).
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    static constexpr bool kPooled = false;
#else
    static constexpr bool kPooled = true;
#endif
#else
    static constexpr bool kPooled = true;
#endif

    constexpr SlotPool(size_t slotSize, size_t alignment)
        : objectSize_(slotSize),
          slotSize_(roundUp(slotSize < sizeof(FreeSlot) ? sizeof(FreeSlot) : slotSize,
                            alignment < alignof(FreeSlot) ? alignof(FreeSlot) : alignment)) {}
    SlotPool(const SlotPool&) = delete;
    SlotPool& operator=(const SlotPool&) = delete;

    // A slot for an object of `size` bytes; sizes other than the pool's
    // (a derived class) go to the general heap. Inline, as the common
    // request is a pop from the free list or a step along the chunk.
    void* allocate(size_t size) {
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
    void release(void* slot, size_t size) {
        if (!slot) return;
        if (!kPooled || size != objectSize_) {
            ::operator delete(slot);
            return;
        }
        auto* freed = static_cast<FreeSlot*>(slot);
        freed->next = free_;
        free_ = freed;
    }

  private:
    struct FreeSlot {
        FreeSlot* next;
    };
    static constexpr size_t roundUp(size_t size, size_t alignment) {
        return (size + alignment - 1) / alignment * alignment;
    }
    void refill();

    size_t objectSize_;
    size_t slotSize_;
    FreeSlot* free_ = nullptr;
    char* next_ = nullptr;
    char* end_ = nullptr;
};

// Blocks of 1 to kMaxPooledBlock bytes from the pool of their 16-byte
// class (8-byte aligned); others from the general heap. releaseBlock takes
// the size the block was allocated with.
inline constexpr size_t kMaxPooledBlock = 512;
inline constexpr size_t kBlockClass = 16;

namespace detail {
// One pool per class, built at compile time and never destroyed (blocks
// may be freed by static owners at exit); see entity_pool.cpp.
extern std::array<SlotPool, kMaxPooledBlock / kBlockClass> blockPools;
}  // namespace detail

inline void* allocateBlock(size_t bytes) {
    if (!SlotPool::kPooled || bytes == 0 || bytes > kMaxPooledBlock) return ::operator new(bytes);
    const size_t index = (bytes - 1) / kBlockClass;
    return detail::blockPools[index].allocate((index + 1) * kBlockClass);
}

inline void releaseBlock(void* block, size_t bytes) {
    if (!block) return;
    if (!SlotPool::kPooled || bytes == 0 || bytes > kMaxPooledBlock) {
        ::operator delete(block);
        return;
    }
    const size_t index = (bytes - 1) / kBlockClass;
    detail::blockPools[index].release(block, (index + 1) * kBlockClass);
}

// The pool for objects of type T, never destroyed (records may be freed by
// static owners at exit).
template <class T>
SlotPool& poolOf() {
    static Lasting<SlotPool> pool(sizeof(T), alignof(T));
    return pool.get();
}

}  // namespace tavelin
