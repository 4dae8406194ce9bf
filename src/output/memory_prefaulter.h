// Faulting in fresh heap memory on a second core while a report loads.
//
// A loaded report takes about four times its file size in small heap
// blocks, and the first write to every fresh page of the heap stops the
// loading thread in the kernel, which finds, clears and maps a page: for a
// 50 MB report that is some 50,000 faults and a sixth of the load. While a
// MemoryPrefaulter lives, a helper thread watches the end of the heap (the
// program break) and has the kernel map each stretch the heap grows by
// (madvise MADV_POPULATE_WRITE) before the loading thread gets there. The
// kernel maps the pages without writing to them, so the helper never
// touches a byte the allocator or the program uses.
//
// The heap grows in steps of kGrowthStep while the prefaulter lives, so that
// the helper has a whole step to fault in while the loader fills the one
// before; what is mapped ahead and never used is at most one step. Where
// the C library or the kernel offer none of this (another allocator, an old
// kernel, one processor) the prefaulter does nothing.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>

namespace tavelin {

class MemoryPrefaulter {
  public:
    static constexpr size_t kGrowthStep = 1024 * 1024;

    MemoryPrefaulter();
    ~MemoryPrefaulter();
    MemoryPrefaulter(const MemoryPrefaulter&) = delete;
    MemoryPrefaulter& operator=(const MemoryPrefaulter&) = delete;

    // The helper thread is running.
    bool active() const { return helper_.joinable(); }
    // This machine can fault in heap memory ahead (the C library's heap
    // grows at the program break, the kernel populates on request, and
    // there is a second processor).
    static bool supported();

  private:
    void watch(uintptr_t start);

    std::atomic<bool> stop_{false};
    std::thread helper_;
};

}  // namespace tavelin
