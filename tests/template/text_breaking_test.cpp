// Breaking texts into template lines and writing them wrapped.
#include "template/text_breaking.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "output/output_channel.h"
#include "value/value.h"

namespace tavelin {
namespace {

struct BreakCase {
    const char* text;
    int width;
    const char* segment;
    const char* rest;
};

void PrintTo(const BreakCase& c, std::ostream* os) {
    *os << '"' << c.text << "\" width " << c.width;
}

class BreakTextTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(BreakTextTest, TakesTheFirstSegment) {
    const BreakCase& c = GetParam();
    std::string_view text = c.text;
    EXPECT_EQ(breakText(text, c.width), c.segment);
    EXPECT_EQ(text, c.rest);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BreakTextTest,
    ::testing::Values(BreakCase{"ab cd", 3, "ab", "cd"},
                      BreakCase{"abcdef", 3, "abc", "def"},  // no blank: cut at the width
                      BreakCase{"abc", 3, "abc", ""},        // exactly fits
                      BreakCase{"", 3, "", ""},
                      BreakCase{"abc def", 3, "abc", "def"},    // blank at the width itself
                      BreakCase{"ab\tcd", 3, "ab", "cd"},       // a tab breaks as a blank
                      BreakCase{"ab   \t cd", 3, "ab ", "cd"},  // the rest loses its blanks
                      BreakCase{"1,23 4", 5, "1,", "23 4"},     // comma two before the blank
                      BreakCase{"a,bcd e", 6, "a,", "bcd e"},   // three between: still the comma
                      BreakCase{"1,2345 6", 7, "1,2345", "6"},  // four between: the blank
                      BreakCase{"ab c,de", 5, "ab", "c,de"},  // the last comma lies after the blank
                      BreakCase{"a,b,c d", 6, "a,b,", "c d"},  // the last comma counts
                      BreakCase{"5 Pferd, 12 Holz", 14, "5 Pferd,", "12 Holz"},
                      BreakCase{"abc", 0, "a", "bc"},  // widths below 1 take one character
                      BreakCase{"abc", -5, "a", "bc"}));

TEST(BreakTextString, RemovesTheSegmentFromTheString) {
    std::string text = "eins zwei";
    EXPECT_EQ(breakText(text, 6), "eins");
    EXPECT_EQ(text, "zwei");
    EXPECT_EQ(breakText(text, 6), "zwei");
    EXPECT_EQ(text, "");
}

struct WrapCase {
    const char* text;
    int width;
    const char* first;
    const char* next;
    const char* expected;
};

void PrintTo(const WrapCase& c, std::ostream* os) {
    *os << '"' << c.text << "\" width " << c.width;
}

class WriteWrappedTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WriteWrappedTest, WritesPrefixedLines) {
    const WrapCase& c = GetParam();
    ChannelCapture out("tavelin");
    writeWrapped(c.text, c.width, c.first, c.next);
    EXPECT_EQ(out.text(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteWrappedTest,
    ::testing::Values(WrapCase{"", 100, " ; ", " ; ", " ; \n"},
                      WrapCase{"eins zwei drei vier", 12, " ; ", "  ;   ",
                               " ; eins zwei\n  ;   drei\n  ;   vier\n"},
                      WrapCase{"abc", 100, "", " ; ", " ; abc\n"},  // empty first prefix
                      WrapCase{"abcdefg", 6, " ; ", " ; ", " ; abc\n ; def\n ; g\n"},
                      WrapCase{"ab", 2, " ; ", " ; ",
                               " ; a\n ; b\n"}));  // prefix wider than the width

TEST(WriteWrapped, OnePrefixServesEveryLine) {
    ChannelCapture out("tavelin");
    writeWrapped("ab cd", 6, "  ; ");
    EXPECT_EQ(out.text(), "  ; ab\n  ; cd\n");
}

TEST(WriteCommentList, WritesCommentsAndEmptyLinesOnly) {
    CValArray list;
    list.appendLine("; abc");
    list.appendLine("abc");        // not a comment: dropped
    list.appendLine("");           // size 0: empty line
    list.appendLine(";");          // a comment without text
    list.append(CValue::array());  // an empty array has size 0 as well
    list.append(CValue::integer(5));
    list.appendLine("; eins zwei drei");
    ChannelCapture out("tavelin");
    writeCommentList(list, 10);
    EXPECT_EQ(out.text(), " ; abc\n\n ; \n\n ; eins\n ; zwei\n ; drei\n");
}

}  // namespace
}  // namespace tavelin
