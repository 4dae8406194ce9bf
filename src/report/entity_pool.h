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
// Built with AddressSanitizer the pool steps aside and the heap serves
// every request, so that the sanitizer still sees each record.
#pragma once

#include <cstddef>

#include "report/lasting.h"

namespace tavelin {

class SlotPool {
  public:
    SlotPool(size_t slotSize, size_t alignment);
    SlotPool(const SlotPool&) = delete;
    SlotPool& operator=(const SlotPool&) = delete;

    // A slot for an object of `size` bytes; sizes other than the pool's
    // (a derived class) go to the general heap.
    void* allocate(size_t size);
    void release(void* slot, size_t size);

  private:
    struct FreeSlot {
        FreeSlot* next;
    };
    void refill();

    size_t objectSize_;
    size_t slotSize_;
    FreeSlot* free_ = nullptr;
    char* next_ = nullptr;
    char* end_ = nullptr;
};

// The pool for objects of type T, never destroyed (records may be freed by
// static owners at exit).
template <class T>
SlotPool& poolOf() {
    static Lasting<SlotPool> pool(sizeof(T), alignof(T));
    return pool.get();
}

}  // namespace tavelin
