// UTF-8 codecs. A lead byte below 0xE0 combines with the byte after it (the
// result taken modulo 256), which decodes every Latin-1 character and keeps
// stray bytes from stopping the decoder. Longer sequences are consumed whole
// (lead byte and its continuation bytes) and yield one '?', except the euro
// sign E2 82 AC, which becomes 0xA4.
//
// Decoded report lines are mostly ASCII with a few umlauts, so runs of
// ASCII are copied eight bytes at a time.
#include "report/utf8.h"
#include "report/unaligned_words.h"

#include <cstdint>
#include <cstring>

namespace tavelin {
namespace {

inline bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

constexpr uint64_t kHighBits = 0x8080808080808080ull;

}  // namespace

void decodeUtf8InPlace(std::string& text) {
    text.resize(decodeUtf8InPlace(text.data(), text.size()));
}

size_t decodeUtf8InPlace(char* text, size_t n) {
    size_t i = 0;
    while (i + 8 <= n && (load64(text + i) & kHighBits) == 0) i += 8;
    while (i < n && static_cast<unsigned char>(text[i]) < 0x80) ++i;
    if (i == n) return n;
    size_t out = i;
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            // The word is read before it is written, and out stays behind
            // i, so the store reaches no byte that is still to be read.
            if (i + 8 <= n) {
                const uint64_t w = load64(text + i);
                if ((w & kHighBits) == 0) {
                    std::memcpy(text + out, &w, sizeof w);
                    out += 8;
                    i += 8;
                    continue;
                }
            }
            text[out++] = static_cast<char>(c);
            ++i;
        } else if (c < 0xE0) {
            if (i + 1 >= n) break;  // a lead byte at the very end is dropped
            unsigned char b = static_cast<unsigned char>(text[i + 1]);
            text[out++] = static_cast<char>(((c << 6) | (b & 0x3F)) & 0xFF);
            i += 2;
        } else if (c == 0xE2 && i + 2 < n && static_cast<unsigned char>(text[i + 1]) == 0x82 &&
                   static_cast<unsigned char>(text[i + 2]) == 0xAC) {
            text[out++] = static_cast<char>(0xA4);
            i += 3;
        } else {
            size_t length = c >= 0xF0 ? 4 : 3;
            size_t j = i + 1;
            while (j < n && j < i + length && isContinuation(static_cast<unsigned char>(text[j])))
                ++j;
            text[out++] = '?';
            i = j;
        }
    }
    return out;
}

std::string decodeUtf8(std::string_view text) {
    std::string s(text);
    decodeUtf8InPlace(s);
    return s;
}

std::string encodeUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out.push_back(ch);
        } else if (c == 0xA4) {
            out.append("\xE2\x82\xAC");
        } else {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

}  // namespace tavelin
