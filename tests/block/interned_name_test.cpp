#include "block/interned_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavelin {
namespace {

TEST(InternedName, SameBytesAreOneTextOtherBytesAnother) {
    const std::string built = std::string("Holz") + "f\xE4llen";
    const InternedName a("Holzf\xE4llen");
    const InternedName b(built);
    EXPECT_EQ(a, b);
    EXPECT_EQ(&a.str(), &b.str());
    // Exact bytes: letter case and spelling make other names.
    EXPECT_FALSE(a == InternedName("holzf\xE4llen"));
    EXPECT_FALSE(a == InternedName("Holzfaellen"));
    EXPECT_EQ(a.str(), built);
    EXPECT_EQ(std::string_view(a), built);
}

TEST(InternedName, EmptyTextIsTheEmptyName) {
    const InternedName none;
    const InternedName fromEmpty(std::string_view{});
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none, fromEmpty);
    EXPECT_EQ(none.str(), "");
    EXPECT_EQ(none.size(), 0u);
    EXPECT_STREQ(none.c_str(), "");
    EXPECT_FALSE(InternedName("x").empty());
}

TEST(InternedName, ReadsLikeTheTextItHolds) {
    InternedName race = "Trolle";
    EXPECT_TRUE(race == "Trolle");
    EXPECT_TRUE(race == std::string("Trolle"));
    EXPECT_FALSE(race == "Troll");
    const std::string& text = race;
    EXPECT_EQ(text, "Trolle");
    EXPECT_EQ(race + " (3)", "Trolle (3)");
    EXPECT_EQ("2 " + race, "2 Trolle");
    EXPECT_EQ(race[0], 'T');
    EXPECT_EQ(race.size(), 6u);
    race = std::string("Elfen");
    EXPECT_EQ(race.str(), "Elfen");
    EXPECT_TRUE(InternedName("Alchemie") < InternedName("Bergbau"));
}

TEST(InternedName, ManyNamesStayFoundAndInPlace) {
    // Past several growths of the table: every name keeps its text and its
    // address, and looking it up again finds the same one.
    std::vector<InternedName> names;
    for (int i = 0; i < 3000; ++i) names.emplace_back("Gegenstand " + std::to_string(i));
    const size_t count = internedNameCount();
    for (int i = 0; i < 3000; ++i) {
        const InternedName again("Gegenstand " + std::to_string(i));
        ASSERT_EQ(&again.str(), &names[static_cast<size_t>(i)].str()) << i;
        ASSERT_EQ(again.str(), "Gegenstand " + std::to_string(i));
    }
    EXPECT_EQ(internedNameCount(), count);
    // Names longer than one hash step, and ones differing only at the end.
    EXPECT_FALSE(InternedName("Mallornschildkr\xF6te A") ==
                 InternedName("Mallornschildkr\xF6te B"));
}

TEST(InternedName, EveryLengthAndEveryByteCounts) {
    // Names of each length up to two hash steps, and for each the names
    // that differ from it in one byte only: all different, all found again.
    const std::string base = "Schwertkampf Eisen";
    for (size_t length = 1; length <= base.size(); ++length) {
        const std::string text = base.substr(0, length);
        const InternedName name(text);
        ASSERT_EQ(name.str(), text);
        for (size_t at = 0; at < length; ++at) {
            std::string other = text;
            other[at] = '\xE4';
            const InternedName changed(other);
            ASSERT_FALSE(changed == name) << other;
            ASSERT_EQ(changed.str(), other);
            ASSERT_EQ(&InternedName(other).str(), &changed.str()) << other;
        }
        ASSERT_EQ(&InternedName(std::string_view(text)).str(), &name.str()) << text;
    }
}

}  // namespace
}  // namespace tavelin
