/*
 * Checks the conversion of text between one-byte character sets and to and from UTF-8, chosen by a
 * pair of names. The table tests use UNICODE as the source and look up single code points, first
 * against iconv and then for the positions where iconv has no answer or a different one. The later
 * tests convert whole strings and check which names are accepted. A mapper that is not active
 * hands text through unchanged, which happens for equal names without a message and for unusable
 * ones with a diagnostic.
 */
#include "output/character_mapper.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>
#include <vector>

#include "output/diagnostics.h"

namespace tavelin {
namespace {

// Keeps each diagnostic as it arrives, line feed included, so a test can check both the number of
// messages and their exact text.
struct Lines : DiagnosticContext {
    std::vector<std::string> lines;
    void appendDiagnostic(const std::string& line) override { lines.push_back(line); }
};

std::string allBytes() {
    std::string s;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end.
    for (int c = 0; c < 256; ++c) s.push_back(static_cast<char>(c));
    return s;
}

// Every table position against glibc's converter. iconv's own tables are
// not locales, so the result does not depend on the machine's locale setup.
TEST(CharacterMapperTables, AgreeWithIconv) {
    struct Set {
        const char* ours;
        const char* iconvName;
    };
    const Set sets[] = {{"cp437", "CP437"},
                        {"cp850", "CP850"},
                        {"iso-8859-15", "ISO-8859-15"},
                        {"windows-1252", "WINDOWS-1252"},
                        {"macintosh", "MACINTOSH"}};
    int checked = 0;
    for (const Set& set : sets) {
        // UTF-32LE fixes the byte order and writes no byte order mark, so each input byte yields
        // exactly the four bytes put together below, on any machine.
        iconv_t cd = iconv_open("UTF-32LE", set.iconvName);
        // An iconv without this set is no failure of the mapper, so the set is passed over; the
        // count after the loop notices when that happened to all of them.
        if (cd == reinterpret_cast<iconv_t>(-1)) continue;
        // The mapper runs opposite to iconv: iconv turns byte i into a code point, and the mapper
        // must turn that back into i.
        CharacterMapper fromUnicode("UNICODE", set.ours);
        ASSERT_TRUE(fromUnicode.active()) << set.ours;
        for (int i = 0; i < 256; ++i) {
            char in = static_cast<char>(i);
            unsigned char out[4] = {};
            char* inPtr = &in;
            char* outPtr = reinterpret_cast<char*>(out);
            size_t inLeft = 1, outLeft = sizeof out;
            // A call without buffers resets the converter, so a byte that failed before cannot
            // influence this one.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            // Positions iconv leaves unassigned (the five gaps of
            // Windows-1252) are not compared; they are held below.
            if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) continue;
            // The lowest byte comes first: E4 00 00 00 gives 0xE4. The last byte is widened to
            // unsigned before its shift, since as an int it could reach the sign bit.
            uint32_t cp = out[0] | out[1] << 8 | out[2] << 16 | static_cast<uint32_t>(out[3]) << 24;
            // glibc puts the Apple logo (Mac 0xF0) at another private-use
            // code point than the published table's U+F8FF.
            if (cp >= 0xE000 && cp <= 0xF8FF) continue;
            // glibc keeps the old Mac 0xC6 GREEK CAPITAL DELTA; the
            // published table has INCREMENT (U+2206), held below.
            if (i == 0xC6 && cp == 0x0394) continue;
            EXPECT_EQ(static_cast<unsigned char>(fromUnicode.fromCodePoint(cp)), i)
                << set.ours << " position " << i << " code point " << cp;
            ++checked;
        }
        iconv_close(cd);
    }
    if (checked == 0) GTEST_SKIP() << "iconv knows none of the sets";
}

// The gaps of Windows-1252 map to the code points of the same value. A code point without a
// position becomes '?', and 0x10000 shows that values above 16 bits are not cut down, which would
// turn this one into 0.
TEST(CharacterMapperTables, PositionsIconvDoesNotCover) {
    CharacterMapper windows("UNICODE", "windows-1252");
    for (uint32_t gap : {0x81u, 0x8Du, 0x8Fu, 0x90u, 0x9Du})
        EXPECT_EQ(static_cast<unsigned char>(windows.fromCodePoint(gap)), gap);
    CharacterMapper mac("UNICODE", "macintosh");
    EXPECT_EQ(mac.fromCodePoint(0xF8FF), '\xF0');
    EXPECT_EQ(mac.fromCodePoint(0x20AC), '\xDB');
    EXPECT_EQ(mac.fromCodePoint(0x2206), '\xC6');
    CharacterMapper dos("UNICODE", "ibm437");
    EXPECT_EQ(dos.fromCodePoint(0x7F), '\x7F');
    EXPECT_EQ(dos.fromCodePoint(0x2302), '?');
    EXPECT_EQ(dos.fromCodePoint(0x10000), '?');
}

// The texts are std::string because one row holds all 256 bytes, and a plain C string would end at
// its zero byte.
struct ConvertCase {
    const char* from;
    const char* to;
    std::string input;
    std::string expected;
};

// The euro sign depends on the kind of pair. Between UTF-8 and Latin-1 it is exchanged with 0xA4,
// but from Windows-1252 or Mac to Latin-1 it becomes '?'. The UTF-8 literals are split before the
// letter e because e is a hex digit and would be read as part of the escape.
TEST(CharacterMapper, Converts) {
    const ConvertCase cases[] = {
        {"cp437", "iso-8859-1", "\x84\x94\x81\x8E\x99\x9A\xE1", "\xE4\xF6\xFC\xC4\xD6\xDC\xDF"},
        {"CP437", "latin1", "\xC4\xB3 x", "?? x"},  // box drawing has no Latin-1 form
        {"iso-8859-1", "ibm850", "\xE4\xA4\xD7", "\x84\xCF\x9E"},
        {"windows-1252", "iso-8859-1", "\x80\x81\x9F\xE4", "?\x81?\xE4"},
        {"macroman", "iso-8859-1", "\x8A\xA7\xDB", "\xE4\xDF?"},
        {"iso-8859-15", "windows-1252", "\xA4\xA6\xBE", "\x80\x8A\x9F"},
        {"cp437", "UNICODE", "\x84\xC4", "\xE4?"},
        {"utf-8", "iso-8859-1",
         "Gr\xC3\xB6\xC3\x9F"
         "e \xE2\x82\xAC",
         "Gr\xF6\xDF"
         "e \xA4"},
        {"UTF8", "csISOLatin1", "\xC3\xA4", "\xE4"},
        {"l1", "utf-8", "\xE4\xA4", "\xC3\xA4\xE2\x82\xAC"},
        {"latin1", "iso-8859-1", allBytes(), allBytes()},
    };
    for (const auto& c : cases) {
        CharacterMapper m(c.from, c.to);
        EXPECT_TRUE(m.active()) << c.from << " -> " << c.to;
        EXPECT_EQ(m.convert(c.input), c.expected) << c.from << " -> " << c.to;
        // A separate copy is converted, and its length may change: E4 A4 grows from two bytes to
        // five in UTF-8.
        std::string inPlace = c.input;
        m.convertInPlace(inPlace);
        EXPECT_EQ(inPlace, c.expected) << c.from << " -> " << c.to;
    }
}

TEST(CharacterMapper, Directions) {
    EXPECT_TRUE(CharacterMapper("utf-8", "latin1").fromUtf8());
    EXPECT_TRUE(CharacterMapper("iso_8859-1", "UTF8").toUtf8());
    EXPECT_FALSE(CharacterMapper("cp437", "latin1").fromUtf8());
    // One name in two letter cases, or two spellings of UTF-8: nothing to do.
    for (auto [from, to] : {std::pair{"CP437", "cp437"}, {"utf8", "utf-8"}, {"Latin1", "LATIN1"}}) {
        CharacterMapper m(from, to);
        EXPECT_FALSE(m.active()) << from << " -> " << to;
        EXPECT_EQ(m.convert("\x84\xE4"), "\x84\xE4");
    }
}

// The message names the half of the pair that cannot be used, even where that name is known by
// itself, as with utf-8 to cp437.
TEST(CharacterMapper, UnknownNameIsReportedAndTextPasses) {
    const struct {
        const char* from;
        const char* to;
        const char* named;
    } cases[] = {{"ebcdic", "latin1", "ebcdic"},
                 {"cp437", "klingon", "klingon"},
                 {"utf-8", "cp437", "utf-8"},  // UTF-8 only converts to and from ISO-8859-1
                 {"UNICODE", "utf8", "utf8"}};
    for (const auto& c : cases) {
        // The error count is shared between mappers, so it is cleared for each case to make the
        // expected 1 hold, and once more after the loop for the tests that follow.
        resetDiagnostics();
        Lines lines;
        CharacterMapper m(c.from, c.to, &lines);
        EXPECT_FALSE(m.active());
        EXPECT_EQ(m.convert("\x84\xC3\xA4"), "\x84\xC3\xA4");
        ASSERT_EQ(lines.lines.size(), 1u) << c.from << " -> " << c.to;
        EXPECT_EQ(lines.lines[0], std::string("; Fehler: Keine Zeichenkonvertierung fuer '") +
                                      c.named + "' bekannt.\n");
        EXPECT_EQ(errorCount(), 1u);
    }
    resetDiagnostics();
}

// Letter case is ignored, but otherwise the whole name must match a listed spelling: cp4370 and
// xcp437 fail, and Latin-9 is known while latin9 is not. UNICODE is no known set here although a
// mapper accepts it as its source.
TEST(CharacterMapper, KnownNames) {
    const std::pair<const char*, bool> cases[] = {
        {"ISO-8859-1", true},
        {"iso_8859-1", true},
        {"CSISOLATIN1", true},
        {"IBM819", true},
        {"Latin-9", true},
        {"latin9", false},
        {"Windows-1252", true},
        {"cp1252", false},
        {"437", true},
        {"csPC8CodePage437", true},
        {"CSPC850MULTILINGUAL", true},
        {"Mac", true},
        {"MacRoman", true},
        {"UTF-8", true},
        {"utf8", true},
        {"UNICODE", false},
        {"cp4370", false},
        {"xcp437", false},
        {"cp 437", false},
        {"", false},
    };
    for (auto [name, known] : cases) EXPECT_EQ(isKnownCharacterSet(name), known) << name;
    EXPECT_TRUE(isLatin1Name("L1"));
    EXPECT_FALSE(isLatin1Name("latin-9"));
    EXPECT_TRUE(isUtf8Name("Utf-8"));
}

}  // namespace
}  // namespace tavelin
