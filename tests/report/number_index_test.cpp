// The report's number tables: the same answers as the ordered map they
// replaced, through growth, removals inside probe runs and walks.
#include "report/number_index.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

namespace tavelin {
namespace {

struct Thing {
    int32_t id;
};

TEST(NumberIndex, MatchesAnOrderedMapThroughInsertsRemovalsAndWalks) {
    std::vector<Thing> things(3000);
    NumberIndex<Thing> index;
    std::map<int32_t, Thing*> reference;
    uint32_t seed = 12345;
    auto nextKey = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int32_t>(seed >> 8) % 5000 - 2500;  // many repeats, negatives
    };
    for (size_t i = 0; i < things.size(); ++i) {
        const int32_t key = nextKey();
        things[i].id = static_cast<int32_t>(i);
        const bool entered = index.emplace(key, &things[i]).second;
        EXPECT_EQ(entered, reference.emplace(key, &things[i]).second) << key;
        if (i % 3 == 0) {  // removals in the middle of probe runs
            const int32_t gone = nextKey();
            EXPECT_EQ(index.erase(gone), reference.erase(gone)) << gone;
        }
    }
    ASSERT_EQ(index.size(), reference.size());
    for (int32_t key = -2600; key < 2600; ++key) {
        auto found = index.find(key);
        auto expected = reference.find(key);
        ASSERT_EQ(found == index.end(), expected == reference.end()) << key;
        if (found != index.end()) EXPECT_EQ(found->second, expected->second) << key;
    }
    using Entries = std::vector<std::pair<int32_t, Thing*>>;
    EXPECT_EQ(Entries(index.begin(), index.end()), Entries(reference.begin(), reference.end()));
    // Lookups after the walk has sorted the entries.
    for (const auto& [key, thing] : reference) EXPECT_EQ(index.at(key), thing);
    EXPECT_THROW(index.at(99999), std::out_of_range);
}

TEST(NumberIndex, SubscriptAssignmentReplacesEmplaceKeepsTheFirst) {
    Thing a{1}, b{2};
    NumberIndex<Thing> index;
    index.emplace(7, &a);
    index.emplace(7, &b);
    EXPECT_EQ(index.at(7), &a);
    index[7] = &b;
    EXPECT_EQ(index.at(7), &b);
    EXPECT_EQ(index[8], nullptr);  // entered empty
    EXPECT_EQ(index.count(8), 1u);
    index.clear();
    EXPECT_TRUE(index.empty());
    EXPECT_EQ(index.find(7), index.end());
}

}  // namespace
}  // namespace tavelin
