// Name matching. The folding table maps A-Z to lower case and the code page
// 437 letters 0x80-0xA5 to the Latin-1 lower-case form of the same letter;
// 0x9E and 0x9F have no Latin-1 counterpart and stay, as does every other byte.
#include "text/names.h"

#include <array>
#include <cstdint>

#include "text/latin1.h"

namespace tavelin {
namespace {

constexpr uint8_t kCp437Fold[0x26] = {
    0xE7, 0xFC, 0xE9, 0xE2, 0xE4, 0xE0, 0xE5, 0xE7,  // 80-87
    0xEA, 0xEB, 0xE8, 0xEF, 0xEE, 0xEC, 0xE4, 0xE5,  // 88-8F
    0xE9, 0xE6, 0xE6, 0xF4, 0xF6, 0xF2, 0xFB, 0xF9,  // 90-97
    0xFF, 0xF6, 0xFC, 0xA2, 0xA3, 0xA5, 0x9E, 0x9F,  // 98-9F
    0xE1, 0xED, 0xF3, 0xFA, 0xF1, 0xF1,              // A0-A5
};

constexpr std::array<uint8_t, 256> makeFold() {
    std::array<uint8_t, 256> t{};
    for (int c = 0; c < 256; ++c) {
        if (c >= 'A' && c <= 'Z')
            t[c] = static_cast<uint8_t>(c + 0x20);
        else if (c >= 0x80 && c <= 0xA5)
            t[c] = kCp437Fold[c - 0x80];
        else
            t[c] = static_cast<uint8_t>(c);
    }
    return t;
}
constexpr auto kFold = makeFold();

inline uint8_t fold(char c) { return kFold[static_cast<unsigned char>(c)]; }
inline bool skippable(char c) { return c == ' ' || c == '~'; }

// The base letter of an umlaut byte (after folding), or 0.
inline char umlautBase(uint8_t c) {
    switch (c) {
        case 0xC4: case 0xE4: return 'a';
        case 0xD6: case 0xF6: return 'o';
        case 0xDC: case 0xFC: return 'u';
        case 0xDF: case 0xE1: return 's';
        default: return 0;
    }
}

// The two-letter spelling of an unfolded byte, or nullptr.
inline const char* spelled(unsigned char c) {
    switch (c) {
        case 0x84: case 0x8E: case 0xC4: case 0xE4: return "ae";
        case 0x94: case 0x99: case 0xD6: case 0xF6: return "oe";
        case 0x81: case 0x9A: case 0xDC: case 0xFC: return "ue";
        case 0xDF: case 0xE1: return "ss";
        default: return nullptr;
    }
}

// compactKey lowers like the C library in a German Windows-1252 locale:
// the Latin-1 capitals and, in the 0x80-0x9F range, the three capitals that
// code page has there and that are not spelled out first (0x8E is).
inline char compactLower(char c) {
    switch (static_cast<unsigned char>(c)) {
        case 0x8A: return '\x9A';
        case 0x8C: return '\x9C';
        case 0x9F: return '\xFF';
        default: return latin1::toLower(c);
    }
}

bool onlySkippable(std::string_view s, size_t i) {
    for (; i < s.size(); ++i)
        if (!skippable(s[i])) return false;
    return true;
}

// Does the plain side at position i spell the umlaut u (base letter + e/s)?
bool spellsUmlaut(std::string_view plain, size_t i, char base) {
    if (static_cast<char>(fold(plain[i])) != base || i + 1 >= plain.size()) return false;
    char second = plain[i + 1];
    return base == 's' ? (second == 's' || second == 'S') : (second == 'e' || second == 'E');
}

}  // namespace

bool namesEqual(std::string_view a, std::string_view b) {
    size_t i = 0, j = 0;
    for (;;) {
        while (i < a.size() && skippable(a[i])) ++i;
        while (j < b.size() && skippable(b[j])) ++j;
        if (i >= a.size()) return onlySkippable(b, j);
        if (j >= b.size()) return onlySkippable(a, i);
        uint8_t ca = fold(a[i]), cb = fold(b[j]);
        if (ca == cb) {
            ++i, ++j;
            continue;
        }
        char ua = umlautBase(ca), ub = umlautBase(cb);
        if (ua && ub) {
            if (ua != ub) return false;
            ++i, ++j;
        } else if (ua && spellsUmlaut(b, j, ua)) {
            ++i, j += 2;
        } else if (ub && spellsUmlaut(a, i, ub)) {
            i += 2, ++j;
        } else {
            return false;
        }
    }
}

std::string lookupKey(std::string_view name) {
    if (name.size() > 251) name = name.substr(0, 251);
    std::string key;
    key.reserve(name.size() + 4);
    for (char c : name) {
        if (const char* s = spelled(static_cast<unsigned char>(c)))
            key.append(s, 2);
        else
            key.push_back(static_cast<char>(fold(c)));
    }
    return key;
}

std::string compactKey(std::string_view name) {
    std::string key;
    key.reserve(name.size() + 4);
    for (char c : name) {
        if (c == ' ' || c == '\t' || c == '~') continue;
        if (const char* s = spelled(static_cast<unsigned char>(c)))
            key.append(s, 2);
        else
            key.push_back(compactLower(c));
    }
    return key;
}

}  // namespace tavelin
