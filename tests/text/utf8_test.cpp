#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace tavelin {
namespace {

TEST(Utf8InPlace, AsciiRunsOfEveryLengthAroundSequences) {
    // ASCII is copied a word at a time once the text has shrunk: runs of
    // every length before, between and after the sequences must arrive.
    for (size_t before = 0; before <= 17; ++before) {
        for (size_t between = 0; between <= 17; ++between) {
            for (size_t after :
                 {size_t{0}, size_t{1}, size_t{7}, size_t{8}, size_t{9}, size_t{16}}) {
                const std::string a(before, 'a'), b(between, 'b'), c(after, 'c');
                std::string text = a + "\xC3\xB6" + b + "\xE2\x82\xAC" + c + "\xE4\xB8\xAD";
                const std::string expected = a + "\xF6" + b + "\xA4" + c + "?";
                text.resize(decodeUtf8InPlace(text.data(), text.size()));
                EXPECT_EQ(text, expected) << before << " " << between << " " << after;
            }
        }
    }
}

TEST(Utf8InPlace, BytesOutsideValidSequencesStayLatin1) {
    const struct {
        const char* text;
        const char* decoded;
    } cases[] = {
        {"Stra\xC3\x9F"
         "e",
         "Stra\xDF"
         "e"},                         // valid two bytes
        {"Stra\xDF\"", "Stra\xDF\""},  // stray lead byte before a quote
        {"Gr\xF6\xDF"
         "e",
         "Gr\xF6\xDF"
         "e"},                                     // two stray bytes
        {"M\xFCller", "M\xFCller"},                // lead byte of four, no sequence
        {"\xC4pfel", "\xC4pfel"},                  // lead byte before ASCII
        {"x\xC3", "x\xC3"},                        // lead byte at the very end
        {"\xE2\x82\xAC", "\xA4"},                  // euro sign
        {"\xE2\x82", "\xE2\x82"},                  // euro sign cut short
        {"\xE2\x82;", "\xE2\x82;"},                // ... before a separator
        {"\xE4\xB8\xAD", "?"},                     // a character beyond Latin-1
        {"\xC5\x82", "?"},                         // two bytes beyond Latin-1
        {"\xF0\x9F\x98\x80!", "?!"},               // four bytes
        {"\xB6\xA9", "\xB6\xA9"},                  // continuation bytes alone
        {"\xC0\x80\xC1\x9C", "\xC0\x80\xC1\x9C"},  // overlong forms
        {"\xE0\x80\x80", "\xE0\x80\x80"},          // overlong, three bytes
        {"\xED\xA0\x80", "\xED\xA0\x80"},          // a surrogate
        {"\xF4\x90\x80\x80", "\xF4\x90\x80\x80"},  // beyond U+10FFFF
        {"\xF8\x88\x80\x80\x80", "\xF8\x88\x80\x80\x80"},
        {"\xFF\xFE", "\xFF\xFE"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decodeUtf8(c.text), c.decoded) << c.text;
        // The same after a run of ASCII long enough for the word copy.
        EXPECT_EQ(decodeUtf8(std::string("abcdefghij") + c.text),
                  std::string("abcdefghij") + c.decoded)
            << c.text;
    }
}

TEST(Utf8InPlace, ValidUtf8IsRecognised) {
    for (const char* text : {"",
                             "Gro\xC3\x9F"
                             "e",
                             "\xE2\x82\xAC\xF0\x9F\x98\x80", "abc"})
        EXPECT_TRUE(isUtf8(text)) << text;
    for (const char* text : {"Gro\xDF"
                             "e",
                             "x\xC3", "\xC0\x80", "\xED\xA0\x80", "\xE2\x82", "\xC3\xA4\xE4"})
        EXPECT_FALSE(isUtf8(text)) << text;
}

TEST(Utf8InPlace, PlainAsciiComesBackUnchanged) {
    for (size_t length = 0; length <= 20; ++length) {
        std::string text(length, 'x');
        if (length > 0) text[length - 1] = '\x7F';
        const std::string copy = text;
        EXPECT_EQ(decodeUtf8InPlace(text.data(), text.size()), length);
        EXPECT_EQ(text, copy);
    }
}

TEST(Utf8Append, EncodesBehindWhatTheBufferHoldsAsEncodeDoes) {
    // One buffer written text after text, as an output channel does: the
    // end of a long text must not survive into a shorter one, and euro signs
    // (three bytes each) may fill every byte of the text.
    const std::string texts[] = {std::string(40, '\xA4'),
                                 "Gr\xF6\xDF"
                                 "e 5\xA4",
                                 "", "abc", std::string("\x00\x7F\x80\xFF", 4)};
    std::string buffer;
    for (const std::string& text : texts) {
        buffer.clear();
        appendUtf8(buffer, text);
        EXPECT_EQ(buffer, encodeUtf8(text));
        buffer = "\xEF\xBB\xBF";
        appendUtf8(buffer, text);
        EXPECT_EQ(buffer, "\xEF\xBB\xBF" + encodeUtf8(text));
    }
    std::string euro;
    appendUtf8(euro, std::string(3, '\xA4'));
    EXPECT_EQ(euro, "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC");
}

}  // namespace
}  // namespace tavelin
