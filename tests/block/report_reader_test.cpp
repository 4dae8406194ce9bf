/*
 * Feeds reports to CReportReader, from memory or from a temporary file, and checks the records
 * that come out. Each advance() moves to the next record, after which kind, name, numbers, tag,
 * raw line and line number describe it until the following call. The first group of tests covers
 * how a single line is split, the second how lines are separated, decoded from UTF-8 and matched
 * to known tags. The file tests repeat this across buffer refills, taking the in-memory reader as
 * the reference, and the last test checks general invariants on pseudo-random bytes.
 */
#include "block/report_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace tavelin {
namespace {

// Numbers outside the 32-bit range are clamped to these limits, not wrapped.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// Copies the numbers into a vector, which can be compared and printed as a whole and does not
// depend on the reader's later position.
std::vector<int32_t> numbersOf(const CReportReader& reader) {
    return {reader.numbers().begin(), reader.numbers().end()};
}

// One input line with everything the reader should report for it; parts a record lacks are
// expected empty.
struct RecordCase {
    std::string line;
    RecordKind kind;
    std::string name;
    std::vector<int32_t> numbers;
    std::string tag;
};

TEST(ReportReaderRecord, ClassifiesOneLine) {
    // Some of the less obvious rules: a word straight after a header name ends the header and
    // loses the tag (PARTEI abc;x), while the same kind of word after a number counts as 0 (REGION
    // 1 zz 3). A comma separates numbers in a number record but not in a header, so REGION 1,2
    // gives only 1. In a string the closing quote must stand directly before the semicolon for the
    // tag to count, so a quote inside the text, as in a"b, stays part of it.
    const RecordCase cases[] = {
        {"REGION 3 -2", RecordKind::Header, "REGION", {3, -2}, ""},
        {"REGION 3 -2 1", RecordKind::Header, "REGION", {3, -2, 1}, ""},
        {"VERSION", RecordKind::Header, "VERSION", {}, ""},
        {"EINHEIT\t 17;x", RecordKind::Header, "EINHEIT", {17}, "x"},
        {"PARTEI abc;x", RecordKind::Header, "PARTEI", {}, ""},
        {"PARTEI ;x", RecordKind::Header, "PARTEI", {}, "x"},
        {"MESSAGETYPES;y", RecordKind::Header, "MESSAGETYPES", {}, "y"},
        {"REGION 1 zz 3", RecordKind::Header, "REGION", {1, 0, 3}, ""},
        {"REGION 1,2", RecordKind::Header, "REGION", {1}, ""},
        {"1,2,3;region", RecordKind::Numbers, "", {1, 2, 3}, "region"},
        {"1 2\t3;region", RecordKind::Numbers, "", {1, 2, 3}, "region"},
        {"1, 2 ,3;region", RecordKind::Numbers, "", {1, 2, 3}, "region"},
        {"42;Anzahl", RecordKind::Numbers, "", {42}, "Anzahl"},
        {"-3;Kueste", RecordKind::Numbers, "", {-3}, "Kueste"},
        {"7", RecordKind::Numbers, "", {7}, ""},
        {"5;", RecordKind::Numbers, "", {5}, ""},
        {"12abc;x", RecordKind::Numbers, "", {12}, "x"},
        {"-;x", RecordKind::Numbers, "", {0}, "x"},
        {"2147483647 -2147483648;x", RecordKind::Numbers, "", {kMax, kMin}, "x"},
        {"99999999999999999999 -2147483649;x", RecordKind::Numbers, "", {kMax, kMin}, "x"},
        {"\"a;b\";Name", RecordKind::String, "a;b", {}, "Name"},
        {"\"say \\\"hi\\\" \\\\o/\";Beschr", RecordKind::String, "say \"hi\" \\o/", {}, "Beschr"},
        {"\"ARBEITE\"", RecordKind::String, "ARBEITE", {}, ""},
        {"\"\"", RecordKind::String, "", {}, ""},
        {"\"abc\" ;Name", RecordKind::String, "abc", {}, ""},
        {"\"a\"b\";T", RecordKind::String, "a\"b", {}, "T"},
        {"\"abc\\\"", RecordKind::String, "abc", {}, ""},
        {"\"open text", RecordKind::String, "open text", {}, ""},
        {"\";rest", RecordKind::String, ";rest", {}, "rest"},
        {"abc;Name", RecordKind::None, "", {}, ""},
        {"; comment", RecordKind::None, "", {}, ""},
        {"\xC4rger;x", RecordKind::None, "", {}, ""},
    };
    for (const auto& c : cases) {
        CReportReader reader(inMemoryText, c.line);
        // Lines that fit no form are delivered too, with kind None, so advance() succeeds for each
        // case here.
        ASSERT_TRUE(reader.advance()) << c.line;
        EXPECT_EQ(reader.kind(), c.kind) << c.line;
        EXPECT_EQ(reader.name(), c.name) << c.line;
        EXPECT_EQ(numbersOf(reader), c.numbers) << c.line;
        EXPECT_EQ(reader.tag(), c.tag) << c.line;
        // The raw line keeps its quotes and backslashes even where name() has resolved the
        // escapes.
        EXPECT_EQ(reader.rawLine(), c.line);
        EXPECT_FALSE(reader.advance()) << c.line;
    }
}

// Reading past the last number is allowed and gives 0, so callers need not check the count first.
TEST(ReportReaderRecord, NumberAccessDefaultsToZero) {
    CReportReader reader(inMemoryText, "REGION 4 -5");
    reader.advance();
    EXPECT_EQ(reader.first(), 4);
    EXPECT_EQ(reader.second(), -5);
    EXPECT_EQ(reader.third(), 0);
    EXPECT_EQ(reader.number(7), 0);
}

TEST(ReportReaderRecord, NumbersOfEveryLength) {
    // Digits are read eight at a time: every run length, with leading
    // zeros, at the end of the text and before the next line.
    for (size_t length = 1; length <= 12; ++length) {
        std::string digits;
        uint64_t value = 0;
        for (size_t i = 0; i < length; ++i) {
            // Gives the digits 3, 0, 7, 4, 1, 8, 5, 2, 9, 6, 3, 0. Nine of them make 307418529,
            // which still fits; ten make 3074185296, which is above kMax, so lengths 10 to 12 test
            // the clamping.
            const char d = static_cast<char>('0' + (i * 7 + 3) % 10);
            digits += d;
            // Stops adding once the value reaches 2^32. It is then far above kMax already, and the
            // expected result no longer depends on the remaining digits.
            if (value < (uint64_t{1} << 32)) value = value * 10 + static_cast<unsigned>(d - '0');
        }
        const int32_t expected =
            value > static_cast<uint64_t>(kMax) ? kMax : static_cast<int32_t>(value);
        // The negative limit is kMin, one further from zero than -kMax, so it cannot be had by
        // negating the clamped value.
        const int32_t negated = value > static_cast<uint64_t>(kMax) ? kMin : -expected;
        // The run of digits ends at the end of the text, at a semicolon, at a line break, or at a
        // blank after four extra zeros. The zeros lengthen the run without changing the value.
        for (const std::string& text :
             {digits, digits + ";x", digits + "\n9", "0000" + digits + " -" + digits + ";x"}) {
            CReportReader reader(inMemoryText, text);
            ASSERT_TRUE(reader.advance()) << text;
            ASSERT_GE(reader.numberCount(), 1u) << text;
            EXPECT_EQ(reader.first(), expected) << text;
            // Only the last variant holds a second number; the 9 after the line break belongs to
            // the next record.
            if (reader.numberCount() > 1) EXPECT_EQ(reader.second(), negated) << text;
        }
        for (const std::string& text : {"-" + digits + ";x", "-" + digits}) {
            CReportReader reader(inMemoryText, text);
            ASSERT_TRUE(reader.advance()) << text;
            EXPECT_EQ(numbersOf(reader), std::vector<int32_t>{negated}) << text;
        }
    }
}

// Builds the text and the expected values together: line(100, 20, ",") gives 100,101 and so on up
// to 119, with the same twenty values in the vector.
TEST(ReportReaderRecord, RecordsWithManyNumbers) {
    // A few numbers are held in the reader itself; a longer record moves
    // them elsewhere, and the records after it must still read right.
    auto line = [](int from, int count, const char* separator) {
        std::string text;
        std::vector<int32_t> numbers;
        for (int i = 0; i < count; ++i) {
            text += (i ? separator : "") + std::to_string(from + i);
            numbers.push_back(from + i);
        }
        return std::pair{text, numbers};
    };
    const auto [twenty, twentyNumbers] = line(100, 20, ",");
    const auto [forty, fortyNumbers] = line(-20, 40, " ");
    const auto [nine, nineNumbers] = line(1, 9, " ");
    // Long and short records alternate, so numbers left over from a long one would show up in the
    // short one after it. The nine numbers of REGION check that a header takes the same path.
    CReportReader reader(inMemoryText,
                         twenty + ";a\n5;b\n" + forty + ";c\nREGION " + nine + "\nREGION 1 2");
    const std::vector<std::vector<int32_t>> expected = {
        twentyNumbers, {5}, fortyNumbers, nineNumbers, {1, 2}};
    for (const auto& numbers : expected) {
        ASSERT_TRUE(reader.advance());
        EXPECT_EQ(numbersOf(reader), numbers) << reader.rawLine();
        // One past the end must read 0, even when an earlier, longer record had a value at that
        // index.
        EXPECT_EQ(reader.number(numbers.size()), 0);
        EXPECT_EQ(reader.number(numbers.size() - 1), numbers.back());
    }
}

TEST(ReportReaderRecord, HeaderNamesOfEveryLength) {
    // The name's end is looked for sixteen bytes at a time: every length,
    // with each byte that ends it, and at the end of the text.
    for (size_t length = 1; length <= 20; ++length) {
        const std::string name(length, 'N');
        // What follows the name, and what it should yield: nothing, a blank, a tab, a semicolon or
        // a line break. In the last case the 7 is on the next line and must not become a number of
        // this header.
        const struct {
            std::string rest;
            std::vector<int32_t> numbers;
            std::string tag;
        } ends[] = {
            {"", {}, ""}, {" 5", {5}, ""}, {"\t-5;t", {-5}, "t"}, {";t", {}, "t"}, {"\n7", {}, ""}};
        for (const auto& end : ends) {
            CReportReader reader(inMemoryText, name + end.rest);
            ASSERT_TRUE(reader.advance());
            EXPECT_EQ(reader.name(), name) << length << end.rest;
            EXPECT_EQ(numbersOf(reader), end.numbers) << length << end.rest;
            EXPECT_EQ(reader.tag(), end.tag) << length << end.rest;
        }
    }
}

TEST(ReportReaderRecord, DecodedLineEndsWhereTheDecodingEnds) {
    // Decoding shortens the line where it lies; the bytes behind the new end
    // are left over from the old one and must not count.
    CReportReader reader(inMemoryText, "1 \xC3\xA4 23\nREGION 7 \xC3\xB6 45\n\"\xC3\xB6\\\\\"");
    reader.setDecodeUtf8(true);
    reader.advance();
    EXPECT_EQ(numbersOf(reader), (std::vector<int32_t>{1, 0, 23}));
    reader.advance();
    EXPECT_EQ(numbersOf(reader), (std::vector<int32_t>{7, 0, 45}));
    reader.advance();
    EXPECT_EQ(reader.name(), "\xF6\\");
    // The raw line shows the decoded bytes, not those of the input.
    EXPECT_EQ(reader.rawLine(), "\"\xF6\\\\\"");
}

TEST(ReportReaderRecord, StrayLatin1BytesInAUtf8ReportKeepTheTag) {
    // A report declared UTF-8 with a Latin-1 umlaut before the closing
    // quote, or with an overlong form that would decode to a backslash:
    // the bytes stay as they are, the quote closes the text, the tag stays.
    struct Case {
        std::string line, name, tag;
    };
    // In UTF-8 the byte 0xDF announces a second byte. A decoder that took the next byte unchecked
    // would swallow the closing quote in the first case. The last case mixes a valid sequence,
    // which is decoded, with a stray byte, which is kept.
    const Case cases[] = {
        {"\"Stra\xDF\";Name", "Stra\xDF", "Name"},
        {"\"Gr\xF6\xDF"
         "e\";Beschr",
         "Gr\xF6\xDF"
         "e",
         "Beschr"},
        {"\"x\xC1\x9C\"\";T", "x\xC1\x9C\"", "T"},
        {"\"\xC3\xA4\xE4\";Name", "\xE4\xE4", "Name"},
    };
    for (const Case& c : cases) {
        // The second record ends with a stray lead byte as the very last byte of the text, where
        // no following byte exists to look at.
        CReportReader reader(inMemoryText, c.line + "\n7;Anzahl\xDF");
        reader.setDecodeUtf8(true);
        ASSERT_TRUE(reader.advance());
        EXPECT_TRUE(reader.isString()) << c.line;
        EXPECT_EQ(reader.name(), c.name) << c.line;
        EXPECT_EQ(reader.tag(), c.tag) << c.line;
        ASSERT_TRUE(reader.advance());
        EXPECT_EQ(reader.first(), 7);
        EXPECT_EQ(reader.tag(), "Anzahl\xDF");
    }
}

TEST(ReportReaderRecord, TagIsCutAt256) {
    std::string longTag(300, 't');
    // Index 255 is the last byte that survives the cut, so the expected tag ends in E. The limit
    // is checked behind a string and behind a number.
    longTag[255] = 'E';
    CReportReader reader(inMemoryText, "\"x\";" + longTag + "\n1;" + longTag);
    reader.advance();
    EXPECT_EQ(reader.tag(), longTag.substr(0, 256));
    reader.advance();
    EXPECT_EQ(reader.tag(), longTag.substr(0, 256));
}

// Reads every record and writes it as one text line, for whole-file checks.
std::vector<std::string> recordsOf(CReportReader& reader) {
    std::vector<std::string> out;
    while (reader.advance()) {
        // The form is line:kind:name, then the numbers, a semicolon and the tag. VERSION 69 on the
        // first line becomes "1:0:VERSION 69;", the kind being the numeric value of the enum.
        std::string r = std::to_string(reader.lineNumber()) + ":" +
                        std::to_string(static_cast<int>(reader.kind())) + ":" +
                        std::string(reader.name());
        for (int32_t n : reader.numbers()) r += " " + std::to_string(n);
        r += ';';
        r += reader.tag();
        out.push_back(r);
    }
    return out;
}

// A literal with embedded NUL bytes as a string.
template <size_t N>
std::string bytes(const char (&s)[N]) {
    // The explicit length keeps embedded NUL bytes, at which a plain conversion would stop; N - 1
    // leaves out the terminator of the literal.
    return std::string(s, N - 1);
}

std::vector<std::string> recordsOf(const std::string& text) {
    CReportReader reader(inMemoryText, text);
    return recordsOf(reader);
}

TEST(ReportReaderLines, TerminatorsAndControlBytes) {
    using V = std::vector<std::string>;
    struct Case {
        std::string text;
        V records;
    };
    const Case cases[] = {
        {bytes("A\r\nB\n\n\r\n\tC\0D"), {"1:0:A;", "2:0:B;", "3:0:C;", "4:0:D;"}},
        {bytes("A\0\0\0B"), {"1:0:A;", "2:0:B;"}},
        {"\"x\";Name\n\"trunc", {"1:2:x;Name", "2:2:trunc;"}},
        {"\xEF\xBB\xBFVERSION 69\n\xEF\xBB\xBFX", {"1:0:VERSION 69;", "2:4:;"}},
        {"\n\nVERSION 5",
         {"2:0:VERSION 5;"}},  // the empty first line counts, the skipped bytes do not
        {"", {}},
        {"\n\r\n", {}},
        {bytes("\0"), {}},
    };
    for (const auto& c : cases) EXPECT_EQ(recordsOf(c.text), c.records) << c.text;
}

TEST(ReportReaderLines, LineEndsAtEveryPositionOfLongLines) {
    // Line ends are searched several bytes at a time: tabs and other low
    // bytes inside a line must not end it, and a line end may sit anywhere.
    for (size_t length = 1; length <= 20; ++length) {
        std::string content(length, 'a');
        // The tab moves through the line with its length, and from four bytes on a 0x0B stands
        // just before the last byte. Both are below the blank, like the real line ends, but must
        // stay in the text.
        content[length / 2] = '\t';
        if (length > 3) content[length - 2] = '\x0B';
        // A lone carriage return ends a line just like the other two forms.
        for (const char* end : {"\n", "\r\n", "\r"}) {
            const std::string text = "\"" + content + "\";t" + end + "B 1" + end + "C";
            const std::vector<std::string> expected = {"1:2:" + content + ";t", "2:0:B 1;",
                                                       "3:0:C;"};
            EXPECT_EQ(recordsOf(text), expected) << length;
        }
    }
}

TEST(ReportReaderLines, ControlBytesAfterBreakAreSkipped) {
    // The byte 0x1F after the line break is skipped with the break, so "C"
    // is the start of the next line; the 0x01 before it ended nothing.
    EXPECT_EQ(recordsOf("A\x01"
                        "B\n\x1F"
                        "C"),
              (std::vector<std::string>{"1:0:A\x01"
                                        "B;",
                                        "2:0:C;"}));
}

TEST(ReportReaderLines, PushBackDeliversTheRecordAgain) {
    CReportReader reader(inMemoryText, "A 1\nB 2");
    ASSERT_TRUE(reader.advance());
    // Pushing back makes the next advance() deliver the current record once more instead of
    // reading on; that call also clears the mark, so B follows normally.
    reader.pushBack();
    ASSERT_TRUE(reader.advance());
    EXPECT_EQ(reader.name(), "A");
    EXPECT_FALSE(reader.pushedBack());
    ASSERT_TRUE(reader.advance());
    EXPECT_EQ(reader.name(), "B");
    EXPECT_FALSE(reader.advance());
    // After the last record the reader is at its end and its kind is None, not that of the record
    // before.
    EXPECT_TRUE(reader.atEnd());
    EXPECT_TRUE(reader.isNone());
}

TEST(ReportReaderLines, Utf8DecodingAppliesFromTheSwitchOn) {
    const std::string line =
        "\"Gr\xC3\xB6\xC3\x9F"
        "e \xE2\x82\xAC\";Name";
    // The same line twice: the first is read with decoding off and keeps its UTF-8 bytes, the
    // second after the switch. The three-byte euro sign becomes 0xA4, its place in ISO 8859-15.
    CReportReader reader(inMemoryText, line + "\n" + line);
    reader.advance();
    EXPECT_EQ(reader.name(),
              "Gr\xC3\xB6\xC3\x9F"
              "e \xE2\x82\xAC");
    reader.setDecodeUtf8(true);
    reader.advance();
    EXPECT_EQ(reader.name(),
              "Gr\xF6\xDF"
              "e \xA4");
    EXPECT_EQ(reader.rawLine(),
              "\"Gr\xF6\xDF"
              "e \xA4\";Name");
}

TEST(ReportReaderLines, Utf8DecodedWhereverTheSequenceSits) {
    // Whether a line needs decoding is noted while its end is searched,
    // word by word: a sequence at any offset, in the last bytes before the
    // line end or at the start of the next line must be seen.
    for (size_t length = 0; length <= 17; ++length) {
        // Includes at == length, where the sequence is the last thing before the closing quote.
        for (size_t at = 0; at <= length; ++at) {
            std::string content(length, 'a');
            std::string decoded = content;
            content.insert(at, "\xC3\xB6");
            decoded.insert(at, "\xF6");
            // The NUL is given as a string of length 1, since a plain literal would convert to an
            // empty string and leave no line end at all.
            for (const std::string end :
                 {std::string("\n"), std::string("\r\n"), std::string(1, '\0')}) {
                // The second line repeats the first but ends with the text, so the search is also
                // tested from a shifted start and without a line end.
                CReportReader reader(inMemoryText,
                                     "\"" + content + "\"" + end + "\"" + content + "\"");
                reader.setDecodeUtf8(true);
                ASSERT_TRUE(reader.advance());
                EXPECT_EQ(reader.name(), decoded) << length << " " << at;
                ASSERT_TRUE(reader.advance());
                EXPECT_EQ(reader.name(), decoded) << length << " " << at;
            }
        }
    }
}

TEST(ReportReaderLines, KnownTagThroughLookupKey) {
    struct Case {
        const char* line;
        KnownTag tag;
    };
    // Letter case is ignored, and umlauts match their two-letter spelling in Latin-1 as well as in
    // code page 437. A trailing blank is not trimmed, so "Groesse " is unknown.
    const Case cases[] = {
        {"5;Groesse", KnownTag::Groesse},
        {"5;GR\xD6\xDF"
         "E",
         KnownTag::Groesse},
        {"5;Gr\x94\xE1"
         "e",
         KnownTag::Groesse},  // code page 437
        {"5;B\xE4ume", KnownTag::Baeume},
        {"\"x\";Kapit\xE4n", KnownTag::Kapitaen},
        {"5;Schoesslinge", KnownTag::Schoesslinge},
        {"5;Verr\xE4ter", KnownTag::Verraeter},
        {"5;ejcordersconfirmed", KnownTag::EjcOrdersConfirmed},
        {"5;maxLuxus", KnownTag::MaxLuxus},
        {"5;NWesten", KnownTag::NWesten},
        {"5;Alias", KnownTag::Alias},
        {"5;Groesse ", KnownTag::None},
        {"5;unbekannt", KnownTag::None},
        {"5", KnownTag::None},
    };
    for (const auto& c : cases) {
        CReportReader reader(inMemoryText, c.line);
        reader.advance();
        EXPECT_EQ(reader.knownTag(), c.tag) << c.line;
    }
    EXPECT_EQ(knownTagName(KnownTag::Kueste), "Kueste");
    EXPECT_EQ(knownTagName(KnownTag::Parteiname), "Parteiname");
    EXPECT_EQ(knownTagName(KnownTag::None), "");
    // Looking up the name of each value below Count must lead back to that value, which keeps the
    // enum and its names in step.
    for (int i = 0; i < static_cast<int>(KnownTag::Count); ++i)
        EXPECT_EQ(findKnownTag(knownTagName(static_cast<KnownTag>(i))), static_cast<KnownTag>(i));
}

TEST(ReportReaderLines, KnownTagsOfOneReaderAreToldApart) {
    // The reader remembers the tags it has looked up, keyed by their bytes
    // and length. Every known tag, each with one byte changed at every
    // position, cut short or longer by one byte (a stray Latin-1 byte that
    // decoding keeps among them), all read twice by one reader, must give
    // what the table gives for the text.
    std::vector<std::string> tags;
    for (int i = 0; i < static_cast<int>(KnownTag::Count); ++i) {
        const std::string name(knownTagName(static_cast<KnownTag>(i)));
        tags.push_back(name);
        tags.push_back(name.substr(0, name.size() - 1));
        tags.push_back(name + "s");
        tags.push_back(name + "\xC0");
        for (size_t at = 0; at < name.size(); ++at) {
            std::string changed = name;
            // Flipping the lowest bit gives a neighbouring byte of the same length, for example
            // Oame or Namd from Name.
            changed[at] = static_cast<char>(changed[at] ^ 0x01);
            tags.push_back(changed);
        }
    }
    std::string text;
    for (int pass = 0; pass < 2; ++pass) {
        for (const std::string& tag : tags) {
            // The first pass puts the tags behind numbers, the second behind strings, so tags
            // remembered from one kind of record are asked for again from the other.
            text += (pass ? "\"x\";" : "7;") + tag + "\n";
        }
    }
    CReportReader reader(inMemoryText, text);
    reader.setDecodeUtf8(true);
    for (int pass = 0; pass < 2; ++pass) {
        for (const std::string& tag : tags) {
            ASSERT_TRUE(reader.advance());
            ASSERT_EQ(reader.tag(), tag);
            // The table function called on the plain text is the reference; the reader's
            // remembered answers must never differ from it.
            EXPECT_EQ(reader.knownTag(), findKnownTag(tag)) << pass << " " << tag;
        }
    }
    EXPECT_FALSE(reader.advance());
    // Near misses around Name: an overlong NUL appended, one byte less, one byte more. Name itself
    // is asked again in between and must still be found.
    CReportReader again(inMemoryText, "1;Name\n1;Name\xC0\x80\n1;Nam\n1;Name\n1;Namf");
    again.setDecodeUtf8(true);
    for (KnownTag expected :
         {KnownTag::Name, KnownTag::None, KnownTag::None, KnownTag::Name, KnownTag::None}) {
        ASSERT_TRUE(again.advance());
        EXPECT_EQ(again.knownTag(), expected) << again.rawLine();
    }
}

class ReportReaderFile : public ::testing::Test {
  protected:
    // The test's own name is part of the file name, so tests of this fixture do not overwrite each
    // other's file. The initializer runs while the fixture is constructed, when GoogleTest already
    // knows the current test.
    std::filesystem::path path_ =
        std::filesystem::temp_directory_path() /
        ("tavelin_reader_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".cr");
    // The stream closes on return, so the file is complete before a reader opens it. Binary mode
    // keeps CR LF pairs and control bytes as written.
    void write(const std::string& text) {
        std::ofstream out(path_, std::ios::binary);
        out << text;
    }
    // Removing a file that was never written is no error, which the test for a missing file relies
    // on.
    void TearDown() override { std::filesystem::remove(path_); }
};

TEST_F(ReportReaderFile, MissingFileDeliversNothing) {
    CReportReader reader((path_.string() + ".missing"));
    // The constructor does not report the failure by throwing; the reader is simply at its end
    // before the first advance().
    EXPECT_TRUE(reader.atEnd());
    EXPECT_FALSE(reader.advance());
}

TEST_F(ReportReaderFile, LinesAcrossBufferBoundariesMatchTheTextReader) {
    // Lines of lengths around the read-ahead step, and line breaks, CR LF
    // pairs and control-byte runs falling on the step boundaries.
    std::string text = "VERSION 69\n";
    constexpr size_t step = CReportReader::kReadSize;
    // The first length puts the closing quote at offset 11 + 1 + (step - 18) = step - 6, so offset
    // step falls inside the tag Beschr. The other lengths shift the later lines against the steps.
    for (size_t len :
         {step - 18, step - 1, step, step + 1, 2 * step, size_t{10}, step / 2, 3 * step - 9}) {
        text += "\"" + std::string(len, 'x') + "\";Beschr\r\n";
        // One to seven tabs follow the CR LF and are skipped with it, so they neither add a line
        // nor become part of the number.
        text += std::string(len % 7 + 1, '\t');
        text += std::to_string(len) + ";Anzahl\n";
    }
    text += "\"last\"";
    write(text);
    CReportReader reader(path_.string());
    std::vector<std::string> fromFile = recordsOf(reader);
    // The text reader has no refills to get wrong, so any difference points to the handling of the
    // buffer.
    EXPECT_EQ(fromFile, recordsOf(text));
    // One VERSION line, two lines for each of the eight lengths and the unterminated last line
    // make 18.
    ASSERT_EQ(fromFile.size(), 18u);
    EXPECT_EQ(fromFile.back(), "18:2:last;");
}

TEST_F(ReportReaderFile, Utf8SequenceBeforeARefillIsDecoded) {
    // The sequence lies in the part of the line searched before the buffer
    // had to be refilled.
    const std::string body(40000, 'x');
    // The sequence follows the opening quote, some 40000 bytes before the line end. That the line
    // needs decoding must still be known when its end is finally found.
    write("\"\xC3\xB6" + body + "\";Beschr\n\"\xC3\xB6\"");
    CReportReader reader(path_.string());
    reader.setDecodeUtf8(true);
    ASSERT_TRUE(reader.advance());
    EXPECT_EQ(reader.name(), "\xF6" + body);
    ASSERT_TRUE(reader.advance());
    EXPECT_EQ(reader.name(), "\xF6");
}

TEST_F(ReportReaderFile, VeryLongLine) {
    // A little over six megabytes in a single line: the buffer has to grow to hold it, and the
    // short records around it must still come out right.
    const std::string body(6 * 1024 * 1024 + 123, 'y');
    write("VERSION 69\n\"" + body + "\";Beschr\n42;Anzahl");
    CReportReader reader(path_.string());
    ASSERT_TRUE(reader.advance());
    ASSERT_TRUE(reader.advance());
    // Comparing sizes keeps a failure message from printing the whole text.
    EXPECT_EQ(reader.name().size(), body.size());
    EXPECT_EQ(reader.tag(), "Beschr");
    ASSERT_TRUE(reader.advance());
    EXPECT_EQ(reader.first(), 42);
    // However many refills the long line took, it counts as one line.
    EXPECT_EQ(reader.lineNumber(), 3);
    EXPECT_FALSE(reader.advance());
}

TEST(ReportReaderRobustness, RandomBytesKeepInvariants) {
    // A fixed start value makes each run test the same texts, so a failure can be repeated.
    uint32_t state = 12345;
    auto rnd = [&state] {
        state = state * 1103515245u + 12345u;
        // The low bits of such a generator repeat after very few steps, the lowest after two, so
        // they are dropped.
        return state >> 8;
    };
    // Bytes with a meaning for the reader: quotes, separators, line ends, the byte order mark and
    // parts of UTF-8 sequences. About three of four bytes come from here, the rest are arbitrary.
    // The size less one leaves out the terminator but keeps the NUL inside.
    const char alphabet[] = "\"\\;,- \t\r\n\0AZaz09\xEF\xBB\xBF\xC3\xE2\x82\xAC\x01";
    for (int round = 0; round < 300; ++round) {
        std::string text;
        size_t len = rnd() % 400;
        for (size_t i = 0; i < len; ++i)
            text.push_back(rnd() % 4 ? alphabet[rnd() % (sizeof alphabet - 1)]
                                     : static_cast<char>(rnd() & 0xFF));
        CReportReader reader(inMemoryText, text);
        // Odd rounds decode UTF-8, even rounds do not.
        reader.setDecodeUtf8(round % 2 == 1);
        int32_t lastLine = 0;
        size_t records = 0;
        while (reader.advance()) {
            ++records;
            // Line numbers may skip values but must rise with each record, since a line gives at
            // most one.
            ASSERT_GT(reader.lineNumber(), lastLine);
            lastLine = reader.lineNumber();
            ASSERT_LE(reader.tag().size(), CReportReader::kMaxTagLength);
            ASSERT_FALSE(reader.rawLine().empty());
            if (reader.isNone()) {
                // A record of kind None must not show a name, tag or numbers left from the record
                // before.
                ASSERT_TRUE(reader.name().empty() && reader.tag().empty() &&
                            reader.numbers().empty());
            }
            if (reader.isString()) ASSERT_TRUE(reader.numbers().empty());
        }
        // Each record uses up at least one byte of the text, so a larger count would mean that
        // some bytes were delivered twice.
        ASSERT_LE(records, text.size());
        ASSERT_TRUE(reader.atEnd());
    }
}

}  // namespace
}  // namespace tavelin
