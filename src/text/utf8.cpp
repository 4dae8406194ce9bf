// UTF-8 codecs. A valid sequence decodes to its Latin-1 character, the euro
// sign E2 82 AC to 0xA4 and any other character to '?'. A byte that cannot
// start a valid sequence, or a lead byte whose sequence is cut short, stands
// for itself as Latin-1: a report declared UTF-8 often carries a stray
// Latin-1 umlaut, and taking the byte after it as part of a sequence would
// swallow a closing quote or a separator.
//
// Decoded report lines are mostly ASCII with a few umlauts, so runs of
// ASCII are copied eight bytes at a time.
#include "text/utf8.h"
#include "text/unaligned_words.h"

#include <cstdint>
#include <cstring>

namespace tavelin {
namespace {

inline bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

constexpr uint64_t kHighBits = 0x8080808080808080ull;

// The length of the valid sequence of three or four bytes that starts at
// text[i] (lead byte c), or 0. Overlong forms and surrogates are invalid,
// as they are in every UTF-8 writer.
inline size_t longSequence(const char* text, size_t i, size_t n, unsigned char c) {
    const size_t length = c < 0xF0 ? 3 : 4;
    if (c > 0xF4 || n - i < length) return 0;
    const unsigned char second = static_cast<unsigned char>(text[i + 1]);
    unsigned char low = 0x80, high = 0xBF;
    if (c == 0xE0)
        low = 0xA0;
    else if (c == 0xED)
        high = 0x9F;
    else if (c == 0xF0)
        low = 0x90;
    else if (c == 0xF4)
        high = 0x8F;
    if (second < low || second > high) return 0;
    for (size_t k = 2; k < length; ++k)
        if (!isContinuation(static_cast<unsigned char>(text[i + k]))) return 0;
    return length;
}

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
        } else if (c >= 0xC2 && c < 0xE0 && i + 1 < n &&
                   isContinuation(static_cast<unsigned char>(text[i + 1]))) {
            // The common case: an umlaut, lead byte C2 or C3.
            const unsigned code = ((c & 0x1Fu) << 6) | (text[i + 1] & 0x3Fu);
            text[out++] = code <= 0xFF ? static_cast<char>(code) : '?';
            i += 2;
        } else if (const size_t length = c >= 0xE0 ? longSequence(text, i, n, c) : 0) {
            const bool euro = length == 3 && c == 0xE2 &&
                              static_cast<unsigned char>(text[i + 1]) == 0x82 &&
                              static_cast<unsigned char>(text[i + 2]) == 0xAC;
            text[out++] = euro ? static_cast<char>(0xA4) : '?';
            i += length;
        } else {
            text[out++] = static_cast<char>(c);  // a stray Latin-1 byte
            ++i;
        }
    }
    return out;
}

bool isUtf8(std::string_view text) {
    const char* s = text.data();
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
        } else if (c >= 0xC2 && c < 0xE0 && i + 1 < n &&
                   isContinuation(static_cast<unsigned char>(s[i + 1]))) {
            i += 2;
        } else if (const size_t length = c >= 0xE0 ? longSequence(s, i, n, c) : 0) {
            i += length;
        } else {
            return false;
        }
    }
    return true;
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

void appendUtf8(std::string& out, std::string_view text) {
    // Room for the longest result (the euro sign takes three bytes), cut
    // back to what was written: the buffer's capacity is kept for the next
    // text, and the loop needs no check of room.
    const size_t start = out.size();
    out.resize(start + 3 * text.size());
    char* to = out.data() + start;
    for (char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            *to++ = ch;
        } else if (c == 0xA4) {
            *to++ = '\xE2';
            *to++ = '\x82';
            *to++ = '\xAC';
        } else {
            *to++ = static_cast<char>(0xC0 | (c >> 6));
            *to++ = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    out.resize(static_cast<size_t>(to - out.data()));
}

}  // namespace tavelin
