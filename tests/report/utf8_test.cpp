#include "report/utf8.h"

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

TEST(Utf8InPlace, PlainAsciiComesBackUnchanged) {
    for (size_t length = 0; length <= 20; ++length) {
        std::string text(length, 'x');
        if (length > 0) text[length - 1] = '\x7F';
        const std::string copy = text;
        EXPECT_EQ(decodeUtf8InPlace(text.data(), text.size()), length);
        EXPECT_EQ(text, copy);
    }
}

}  // namespace
}  // namespace tavelin
