// The slot and block pools: blocks of every size are separate, aligned and
// keep what is written into them; a freed block serves the next request of
// its class.
#include "block/entity_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace tavelin {
namespace {

// Under AddressSanitizer the pools step aside and the heap serves all.
constexpr bool kSanitized = !SlotPool::kPooled;

TEST(BlockPool, BlocksOfEverySizeAreSeparateAndKeepTheirBytes) {
    std::vector<std::pair<unsigned char*, size_t>> blocks;
    for (size_t bytes = 1; bytes <= kMaxPooledBlock + 40; bytes += 3) {
        auto* block = static_cast<unsigned char*>(allocateBlock(bytes));
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 8, 0u) << bytes;
        std::memset(block, static_cast<int>(bytes & 0xFF), bytes);
        blocks.emplace_back(block, bytes);
    }
    for (const auto& [block, bytes] : blocks) {
        for (size_t i = 0; i < bytes; ++i)
            ASSERT_EQ(block[i], static_cast<unsigned char>(bytes & 0xFF)) << bytes << " @" << i;
    }
    for (const auto& [block, bytes] : blocks) releaseBlock(block, bytes);
    releaseBlock(nullptr, 8);  // as delete of a null pointer
}

TEST(BlockPool, AFreedBlockServesItsClassAgain) {
    if (kSanitized) GTEST_SKIP() << "the heap serves every block under AddressSanitizer";
    void* a = allocateBlock(40);
    releaseBlock(a, 40);
    void* b = allocateBlock(33);  // the same class of 48 bytes
    EXPECT_EQ(a, b);
    void* c = allocateBlock(40);
    EXPECT_NE(c, b);
    releaseBlock(b, 33);
    releaseBlock(c, 40);
}

TEST(SlotPool, ReusesFreedSlotsAndSendsOtherSizesToTheHeap) {
    if (kSanitized) GTEST_SKIP() << "the heap serves every slot under AddressSanitizer";
    SlotPool pool(24, 8);
    void* a = pool.allocate(24);
    void* b = pool.allocate(24);
    EXPECT_NE(a, b);
    pool.release(a, 24);
    EXPECT_EQ(pool.allocate(24), a);
    void* other = pool.allocate(100);  // a derived class: from the heap
    std::memset(other, 1, 100);
    pool.release(other, 100);
    pool.release(a, 24);
    pool.release(b, 24);
}

}  // namespace
}  // namespace tavelin
