#include "output/memory_prefaulter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace tavelin {
namespace {

#if defined(__linux__)
// Heap blocks small enough to come from the program break, which the
// allocator writes only at their start: the middle of each stays unmapped
// until someone writes there.
struct FreshBlocks {
    static constexpr size_t kBlock = 64 * 1024;
    static constexpr size_t kCount = 256;  // 16 MB, several growth steps
    std::vector<void*> blocks;

    FreshBlocks() {
        for (size_t i = 0; i < kCount; ++i) blocks.push_back(std::malloc(kBlock));
    }
    ~FreshBlocks() {
        for (void* block : blocks) std::free(block);
    }
    // Is the page in the middle of block i mapped?
    bool middleMapped(size_t i) const {
        const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
        uintptr_t middle = (reinterpret_cast<uintptr_t>(blocks[i]) + kBlock / 2) & ~(page - 1);
        unsigned char resident = 0;
        if (mincore(reinterpret_cast<void*>(middle), page, &resident) != 0) return false;
        return resident & 1;
    }
};
#endif

TEST(MemoryPrefaulterTest, StartsAndStopsWithoutWork) {
    for (int i = 0; i < 3; ++i) {
        MemoryPrefaulter prefaulter;
        EXPECT_EQ(prefaulter.active(), MemoryPrefaulter::supported());
    }
}

TEST(MemoryPrefaulterTest, MapsTheGrowingHeapBeforeItIsWritten) {
#if defined(__linux__)
    if (!MemoryPrefaulter::supported()) GTEST_SKIP() << "no prefaulting on this machine";
    {
        // Without the prefaulter the blocks' middles stay unmapped; where
        // they do not (transparent huge pages for everything), this test
        // cannot tell the difference.
        FreshBlocks control;
        if (control.middleMapped(FreshBlocks::kCount - 1)) GTEST_SKIP() << "heap pages mapped at once";
    }
    MemoryPrefaulter prefaulter;
    ASSERT_TRUE(prefaulter.active());
    FreshBlocks blocks;
    const size_t last = FreshBlocks::kCount - 1;
    bool mapped = false;
    for (int wait = 0; wait < 500 && !mapped; ++wait) {
        mapped = blocks.middleMapped(last);
        if (!mapped) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(mapped);
#else
    GTEST_SKIP() << "Linux only";
#endif
}

}  // namespace
}  // namespace tavelin
