// The flat entity index answers like the std::map it replaced: key order,
// the first of duplicates, at() throwing for a missing key.
#include "report/entity_index.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace tavelin {
namespace {

struct Entity {
    int id;
};

TEST(EntityIndex, KeepsKeyOrderAndTheFirstOfDuplicates) {
    struct Case {
        std::vector<int> keys;      // entered in this order, entity i under keys[i]
        std::string expected;       // key:entity in iteration order
    };
    const Case cases[] = {
        {{}, ""},
        {{1, 2, 3}, "1:0 2:1 3:2 "},
        {{5, 1, 3, 1, 5, 4}, "1:1 3:2 4:5 5:0 "},
        {{-2, -7, 0, -7}, "-7:1 -2:0 0:2 "},
    };
    for (const Case& c : cases) {
        std::vector<Entity> entities;
        for (size_t i = 0; i < c.keys.size(); ++i) entities.push_back({static_cast<int>(i)});
        EntityIndex<int32_t, Entity> index;
        for (size_t i = 0; i < c.keys.size(); ++i) index.insert(c.keys[i], &entities[i]);
        std::string got;
        for (const auto& [key, entity] : index)
            got += std::to_string(key) + ":" + std::to_string(entity->id) + " ";
        EXPECT_EQ(got, c.expected);
        for (const auto& [key, entity] : index) EXPECT_EQ(index.at(key), entity);
    }
}

TEST(EntityIndex, MissingKeys) {
    Entity a{1};
    EntityIndex<int32_t, Entity> index;
    EXPECT_EQ(index.find(3), index.end());
    EXPECT_THROW(index.at(3), std::out_of_range);
    index.insert(3, &a);
    EXPECT_EQ(index.count(3), 1u);
    EXPECT_EQ(index.count(4), 0u);
    EXPECT_EQ(index.find(2), index.end());
    EXPECT_THROW(index.at(4), std::out_of_range);

    TypeKeyedIndex<Entity> types;
    types.insert("eisen", &a);
    EXPECT_EQ(types.at("eisen"), &a);
    EXPECT_EQ(types.count(std::string("Eisen")), 0u);  // texts compare exactly
    EXPECT_EQ(types.find("nie gesehen"), types.end());
    EXPECT_THROW(types.at("nie gesehen"), std::out_of_range);
}

}  // namespace
}  // namespace tavelin
