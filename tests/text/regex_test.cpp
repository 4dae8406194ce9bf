/*
 * Checks regular expression search and replacement on Latin-1 text against PCRE2. The character
 * tables are compared first, byte by byte, with the ones the library builds, since matching of
 * letters, classes and case rests on them. Most later tests then compile a pattern into an object,
 * run a match and read offsets, captures and the text around the match from that same object, so a
 * new match replaces what the earlier one left. One-shot matching shares compiled patterns in a
 * process-wide cache, which the last test empties before counting its entries.
 */
#include "text/regex.h"

#include <gtest/gtest.h>

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <string>

namespace tavelin {
namespace {

// For ASCII our tables must agree with the ones PCRE2 builds for the "C"
// locale (the test never sets a locale); that holds the block layout and the
// ctype bit values against the library we link.
TEST(RegexTables, AsciiAgreesWithPcreLayout) {
    // The null context makes PCRE2 use its default allocator, so the block must go back through
    // pcre2_maketables_free with a null context too.
    const uint8_t* reference = pcre2_maketables(nullptr);
    ASSERT_NE(reference, nullptr);
    const unsigned char* ours = regexCharacterTables();
    // The loop stops at 127 because the "C" locale knows no letters above it, while our tables
    // class the Latin-1 half as well.
    for (int i = 0; i < 128; ++i) {
        EXPECT_EQ(ours[i], reference[i]) << "lower case " << i;
        EXPECT_EQ(ours[256 + i], reference[256 + i]) << "flip case " << i;
        EXPECT_EQ(ours[832 + i], reference[832 + i]) << "ctype " << i;
        for (int map = 0; map < 10; ++map) {
            // Ten class bitmaps of 32 bytes, one bit per character, lie between offsets 512 and
            // 832. For 'A' (65) in map 2 this gives 512 + 64 + 8 = 584 and bit 1 << 1 = 2.
            size_t at = 512 + map * 32 + i / 8;
            int bit = 1 << (i & 7);
            EXPECT_EQ(ours[at] & bit, reference[at] & bit) << "class map " << map << " byte " << i;
        }
    }
    pcre2_maketables_free(nullptr, reference);
}

struct MatchCase {
    const char* pattern;
    const char* subject;
    bool matches;
    const char* group1;  // expected capture 1 when it matches, or nullptr
};

TEST(Regex, Latin1LettersAndCasePairs) {
    const MatchCase cases[] = {
        {"(?i)\xE4", "\xC4", true, nullptr},
        {"(?i)(\xC4rger)", "x \xE4RGER", true, "\xE4RGER"},
        {"(?i)stra\xDF"
         "e",
         "STRA\xDF"
         "E",
         true, nullptr},  // sharp s is its own partner
        {"\xE4", "\xC4", false, nullptr},
        {"^(\\w+)$",
         "Gr\xF6\xDF"
         "e",
         true,
         "Gr\xF6\xDF"
         "e"},
        {"^\\w+$",
         "a\xD7"
         "b",
         false, nullptr},  // the multiplication sign is no letter
        {"[[:upper:]]", "\xDC", true, nullptr},
        {"[[:lower:]]", "\xDC", false, nullptr},
        {"[[:alpha:]]", "\xF7", false, nullptr},
        {"\\s", "\xA0", false, nullptr},
        {"\\d", "\xB2", false, nullptr},
        {"\\bK\xE4se\\b",
         "\xFC"
         "K\xE4se",
         false, nullptr},  // no word boundary after a Latin-1 letter
        {"^([a-z]+) (\\d)", "Hiebwaffen 5", false,
         nullptr},  // unanchored, "iebwaffen 5" would match
        {"(?i)([a-z]+) (\\d)", "Hiebwaffen 5", true, "Hiebwaffen"},
        {"(?i)(Warnung|Warning):", "Line 3, WARNUNG: x", true, "WARNUNG"},
    };
    // Each row runs twice, through an object and through regexMatch, so both ways must give the
    // same answer.
    for (const auto& c : cases) {
        Regex re(c.pattern);
        ASSERT_TRUE(re.ok()) << c.pattern << ": " << re.error();
        EXPECT_EQ(re.match(c.subject), c.matches) << c.pattern << " on " << c.subject;
        // Group 1 is compared only where a row names a text; a null group1 says nothing about the
        // capture.
        if (c.matches && c.group1) {
            EXPECT_EQ(re.capture(1), c.group1) << c.pattern;
        }
        EXPECT_EQ(regexMatch(c.pattern, c.subject), c.matches) << c.pattern;
    }
}

TEST(Regex, CompileErrors) {
    // An object without a pattern is a legal state: it matches nothing and carries its own error
    // text.
    Regex none;
    EXPECT_FALSE(none.ok());
    EXPECT_FALSE(none.match("abc"));
    EXPECT_EQ(none.error(), "Kein Muster");

    Regex bad("ab(c");
    EXPECT_FALSE(bad.ok());
    EXPECT_FALSE(bad.error().empty());
    // The missing parenthesis is noticed only at the end of the pattern, so the offset equals its
    // length, 4.
    EXPECT_EQ(bad.errorOffset(), 4u);
    EXPECT_FALSE(bad.match("abc"));
    // With a pattern that failed to compile, replacement hands the subject back unchanged instead
    // of an empty text.
    EXPECT_EQ(bad.replaceAll("abc", "x"), "abc");
    EXPECT_FALSE(regexMatch("ab(c", "ab(c"));

    // A failed pattern does not stick: the next compile replaces it.
    EXPECT_TRUE(bad.compile("b"));
    EXPECT_TRUE(bad.error().empty());
    EXPECT_TRUE(bad.match("abc"));
}

TEST(Regex, OffsetsCapturesAndEmptyMatches) {
    Regex re("(a)|(b)");
    ASSERT_TRUE(re.match("xxb"));
    EXPECT_EQ(re.start(), 2u);
    EXPECT_EQ(re.end(), 3u);
    // Group 1 lies in the branch not taken. Its capture reads as empty text, so only captured() or
    // kNoOffset tells it from a group that matched nothing.
    EXPECT_FALSE(re.captured(1));
    EXPECT_EQ(re.capture(1), "");
    EXPECT_EQ(re.start(1), Regex::kNoOffset);
    EXPECT_TRUE(re.captured(2));
    // Asking for a group the pattern does not have is allowed and answers false.
    EXPECT_FALSE(re.captured(3));
    EXPECT_EQ(re.lastCaptured(), 2);
    EXPECT_EQ(re.prefix(), "xx");
    EXPECT_EQ(re.suffix(), "");
    EXPECT_EQ(re.groupCount(), 2);

    // Captures belong to the object, not to the caller's text.
    ASSERT_TRUE(re.match(std::string("a") + std::string(40, '-')));
    // The subject was a temporary that is gone by now, so the capture must come from a copy the
    // object holds.
    EXPECT_EQ(re.capture(1), "a");

    Regex from("X");
    EXPECT_TRUE(from.match("aXbX", 2));
    // Offsets count from the start of the subject, not from the search start: the X at 1 is
    // skipped and the one at 3 is found.
    EXPECT_EQ(from.start(), 3u);
    EXPECT_FALSE(from.match("aXbX", 4));
    // A start beyond the end of the text is a plain failure, and a failed match also clears the
    // earlier result.
    EXPECT_FALSE(from.match("aXbX", 9));
    EXPECT_FALSE(from.matched());

    Regex empty("x*");
    // Empty matches are refused by default; the third argument, false, admits them. In "abxxc" the
    // search therefore passes the empty matches at 0 and 1 and settles on "xx".
    EXPECT_FALSE(empty.match("abc"));
    ASSERT_TRUE(empty.match("abc", 0, false));
    EXPECT_EQ(empty.end(), 0u);
    ASSERT_TRUE(empty.match("abxxc"));
    EXPECT_EQ(empty.capture(), "xx");
}

TEST(Regex, KeepsMoreThanThirtyTwoGroups) {
    std::string pattern;
    for (int i = 0; i < 40; ++i) pattern += "(.)";
    Regex re(pattern);
    ASSERT_TRUE(re.match(std::string(39, '-') + "!"));
    EXPECT_EQ(re.capture(40), "!");
    EXPECT_EQ(re.lastCaptured(), 40);
}

// Both objects use one pattern, so a match in b must not disturb what a captured. A move takes
// pattern and captures along; the source then matches nothing until it is assigned again.
TEST(Regex, ObjectsOfOnePatternKeepTheirOwnCaptures) {
    Regex a("(\\d+)");
    Regex b("(\\d+)");
    ASSERT_TRUE(a.match("x12"));
    ASSERT_TRUE(b.match("345"));
    EXPECT_EQ(a.capture(1), "12");
    Regex moved = std::move(b);
    EXPECT_EQ(moved.capture(1), "345");
    EXPECT_TRUE(moved.match("7"));
    EXPECT_FALSE(b.matched());  // NOLINT(bugprone-use-after-move): moved-from state is defined
    EXPECT_EQ(b.capture(1), "");
    EXPECT_FALSE(b.match("7"));
    b = std::move(moved);
    // The last match of moved was "7", not "345", and the assignment carries that newest state
    // back.
    EXPECT_EQ(b.capture(1), "7");
}

struct ReplaceCase {
    const char* pattern;
    const char* subject;
    const char* replacement;
    const char* expected;
};

TEST(Regex, ReplaceAll) {
    const ReplaceCase cases[] = {
        {"(.*)\\.(.+)rc", "name.xyzrc", "$1.$2-user-rc", "name.xyz-user-rc"},
        {"(.+)\\.cfg", "C:\\games\\eressea.cfg", "$1-user.cfg", "C:\\games\\eressea-user.cfg"},
        {"(.*)\\.(.+)rc", "C:\\games\\eressea.cfg", "$1.$2-user-rc", "C:\\games\\eressea.cfg"},
        {"(\\d+)", "a1b22", "<$1>", "a<1>b<22>"},
        {"x*", "abc", "-", "abc"},
        {"b", "abc", "[$`|$&|$0|$']", "a[a|b|b|c]c"},
        {"(a)|(b)", "ab", "<$+>", "<a><b>"},
        {"a", "aa", "$1$9$10", ""},            // absent groups are empty
        {"a", "a", "$x cost $", "$x cost $"},  // not a reference
        {"(?<=a)a", "aaa", "b", "abb"},        // the search sees the subject, not the result
        {"^a", "aab", "", "ab"},               // nor does an anchor
        {"b", "abcb", "[$`]", "a[a]c[a[a]c]"},  // $` holds the earlier replacements
        {"(\\w)(\\w)", "abcd", "$2$1", "badc"},
        {"\xE4", "K\xE4se", "ae", "Kaese"},
    };
    for (const auto& c : cases) {
        Regex re(c.pattern);
        ASSERT_TRUE(re.ok()) << c.pattern;
        EXPECT_EQ(re.replaceAll(c.subject, c.replacement), c.expected)
            << c.pattern << " on " << c.subject;
        // A replacement run leaves no match behind, so captures cannot be read after it.
        EXPECT_FALSE(re.matched());
    }
    Regex empty("x*");
    // With empty matches admitted, "x*" matches before a, before b and at the end, which gives
    // three dashes.
    EXPECT_EQ(empty.replaceAll("ab", "-", false), "-a-b-");
}

TEST(Regex, ExpandAfterMatch) {
    Regex re("(\\w+)=(\\w+)");
    ASSERT_TRUE(re.match("set a=b now"));
    // expand fills the references from the last match without searching again, so it needs a
    // successful match before it.
    EXPECT_EQ(re.expand("$2=$1 [$`] [$']"), "b=a [set ] [ now]");
}

TEST(Regex, CacheCompilesEachPatternOnce) {
    clearRegexCache();
    EXPECT_TRUE(regexMatch("(?i)(Fehler|Error):", "FEHLER: x"));
    EXPECT_FALSE(regexMatch("(?i)(Fehler|Error):", "Fehler x"));
    Regex same("(?i)(Fehler|Error):");
    EXPECT_TRUE(same.ok());
    EXPECT_FALSE(regexMatch("(", "("));
    EXPECT_FALSE(regexMatch("(", "("));
    // Two distinct patterns were used, hence two entries. The pattern that does not compile takes
    // one as well, and its second use adds none.
    EXPECT_EQ(regexCacheSize(), 2u);
}

}  // namespace
}  // namespace tavelin
