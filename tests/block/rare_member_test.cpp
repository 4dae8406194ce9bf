// Rarely filled members read like their value and allocate only on writing.
#include "block/rare_member.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavelin {
namespace {

TEST(RareMember, ReadsDoNotAllocateAndWritesDo) {
    RareMember<std::vector<std::string>> list;
    RareMember<std::string> text;
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.size(), 0u);
    for (const std::string& entry : list) ADD_FAILURE() << entry;
    EXPECT_EQ(text, std::string());
    text = "";  // an empty text needs no room
    EXPECT_FALSE(list.allocated() || text.allocated());

    list.push_back("a");
    list.edit().push_back("b");
    text = "Beschr";
    EXPECT_EQ(list, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(text + "!", "Beschr!");
    RareMember<std::string> copy = text;
    text = "";
    EXPECT_EQ(copy, std::string("Beschr"));
    EXPECT_TRUE(text.empty());
    text = "C";
    EXPECT_TRUE(copy < text);
}

}  // namespace
}  // namespace tavelin
