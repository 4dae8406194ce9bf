/*
 * Checks how names written in several encodings are compared and turned into keys, and the Latin-1
 * and UTF-8 helpers beside that. One umlaut can come as a Latin-1 byte, a code page 437 byte or a
 * two-letter spelling, and the name functions have to bring these together. The tests share no
 * state and run in any order.
 */
#include "text/names.h"

#include <gtest/gtest.h>

#include "text/latin1.h"
#include "text/utf8.h"

namespace tavelin {
namespace {

// Literals are split after some hex escapes because a following letter such as e or b would be
// read as another hex digit.
struct NamePair {
    const char* a;
    const char* b;
    bool equal;
};

TEST(NamesEqual, SpellingsOfOneName) {
    // Blanks and tildes are skipped between letters, but not between the two letters that spell an
    // umlaut.
    const NamePair cases[] = {
        {"Strasse", "Stra\xDF" "e", true},
        {"Ue ber~", "\xFC" "ber", true},
        {"Hoehle", "H\xF6hle", true},
        {"H\xD6HLE", "hoEhle", true},
        {"H\x94hle", "H\xF6hle", true},   // code page 437 against Latin-1
        {"H\x99HLE", "hoehle", true},
        {"\xE4", "\xF6", false},
        {"a e", "\xE4", false},
        {"Schwert", "schwert  ", true},
        {"Schwert", "Schwerter", false},
        {"", "~ ~", true},
        {"\xC9lf", "\xE9lf", false},      // Latin-1 capitals other than umlauts are not folded
        {"H\xD6HLE", "H\xF6hle", true},     // Latin-1 umlaut pair
        {"\x8E" "rger", "\xC4rger", true},  // code page 437 against Latin-1 capital
        {"AErger", "\xE4rger", true},       // first letter folded, second E in either case
        {"Stra\xE1" "e", "Stra\xDF" "e", true},
        {"STRASSE", "stra\xE1" "e", true},
        {"Stra\xDF" "e", "Strase", false},
        {"\x80" "a", "\xE7" "a", true},       // code page 437 C cedilla
        {"\xC7" "a", "\xE7" "a", false},
        {"\xA5", "\xF1", true},
        {"\x9E", "\x9E", true},
        {"\x9E", "\x9F", false},
        {"Hoe", "H\xF6", true},
        {"Ho", "H\xF6", false},             // the plain side ends inside the spelling
        {"Ho~e", "H\xF6", false},           // no skipping inside the spelling
        {"ss", "\xE4", false},
        {"\xC4", "\xD6", false},
        {"\xE4", "a", false},
        {"~ Elf", "elf~", true},
        {"elfe", "elf", false},
    };
    // Each pair is compared in the written order only; the swapped order needs a row of its own.
    for (const auto& c : cases)
        EXPECT_EQ(namesEqual(c.a, c.b), c.equal) << c.a << " / " << c.b;
}

TEST(NameKeys, LookupAndCompact) {
    EXPECT_EQ(lookupKey("Gr\xF6\xDF" "e"), "groesse");
    EXPECT_EQ(lookupKey("Gr\x94\xE1" "e"), "groesse");
    EXPECT_EQ(lookupKey("Kapit\xE4n Nr"), "kapitaen nr");
    // A key is cut at 251 characters.
    EXPECT_EQ(lookupKey(std::string(300, 'A')).size(), 251u);
    EXPECT_EQ(compactKey("Vinyambar II"), "vinyambarii");
    // Unlike lookupKey, compactKey drops blanks, tabs and tildes.
    EXPECT_EQ(compactKey(" B\xC4ume~x\t"), "baeumex");
    EXPECT_EQ(compactKey("\xC9LF"), "\xE9lf");
    EXPECT_EQ(lookupKey("\x8E\x9A~x y"), "aeue~x y");
    EXPECT_EQ(lookupKey("\xC9\x80"), "\xC9\xE7");  // Latin-1 capitals stay, code page 437 folds
    EXPECT_EQ(compactKey("\x8E\x99\x9A\xE1"), "aeoeuess");
    // The \x9A produced here would become "ue" if the key were compacted again, as the line before
    // shows.
    EXPECT_EQ(compactKey("\x8A\x8C\x9F\x9E"), "\x9A\x9C\xFF\x9E");  // Windows-1252 capitals lowered
}

TEST(Utf8, Codecs) {
    EXPECT_EQ(decodeUtf8("\xC3\xA4"), "\xE4");
    // The euro sign takes the byte \xA4, its place in Latin-9.
    EXPECT_EQ(decodeUtf8("\xE2\x82\xAC"), "\xA4");
    // A character without a single-byte form becomes one question mark, not one per byte.
    EXPECT_EQ(decodeUtf8("a\xE4\xB8\xADz"), "a?z");
    EXPECT_EQ(decodeUtf8("ab\xC3"), "ab\xC3");  // a lead byte cut short stays Latin-1
    EXPECT_EQ(encodeUtf8("\xA4"), "\xE2\x82\xAC");
    EXPECT_EQ(encodeUtf8("\xE4"), "\xC3\xA4");
    // Starts at 1, so the zero byte is not covered.
    std::string all;
    for (int c = 1; c < 256; ++c) all.push_back(static_cast<char>(c));
    EXPECT_EQ(decodeUtf8(encodeUtf8(all)), all);
}

TEST(Latin1, Classification) {
    EXPECT_TRUE(latin1::isAlpha('\xE4'));
    EXPECT_TRUE(latin1::isUpper('\xC4'));
    // \xD7 is the multiplication sign, which lies among the capital letters.
    EXPECT_FALSE(latin1::isAlpha('\xD7'));
    EXPECT_EQ(latin1::toUpper('\xFC'), '\xDC');
    // Latin-1 has no capital sharp s, so the byte stays.
    EXPECT_EQ(latin1::toUpper('\xDF'), '\xDF');
    EXPECT_EQ(latin1::toLower('\xDE'), '\xFE');
    EXPECT_TRUE(latin1::isSpace('\t'));
    EXPECT_FALSE(latin1::isSpace('\xA0'));
}

TEST(Latin1, SkipBlanksPassesBlanksAndTabsOnly) {
    // Start offset and expected result: from 5, the blank and the tab are passed to reach b at 7;
    // the newline at 4 stops at once, and 9 is the end of the text.
    const std::pair<size_t, size_t> atAndEnd[] = {{0, 3}, {3, 3}, {4, 4}, {5, 7}, {7, 7}, {9, 9}};
    for (const auto& [at, end] : atAndEnd)
        EXPECT_EQ(latin1::skipBlanks(" \t a\n \tb\xA0", at), end) << at;
}

}  // namespace
}  // namespace tavelin
