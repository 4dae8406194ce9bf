// Letter classification and case conversion for ISO-8859-1 text.
//
// Tavelin classifies characters the way a German locale does on a Latin-1
// code page, but from its own tables: the result must not depend on which
// locales happen to be installed on a machine. Every "is this a letter",
// tolower/toupper and white-space test in the program goes through here, and
// the regular-expression character tables are built from the same classes.
//
// Letters are A-Z, a-z and 0xC0-0xFF except the multiplication and division
// signs; the ordinal indicators and the micro sign (0xAA, 0xB5, 0xBA) count
// as lower-case letters without an upper-case partner.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavelin::latin1 {

enum : uint8_t {
    kUpper = 1, kLower = 2, kDigit = 4, kSpace = 8, kPunct = 16, kControl = 32, kXDigit = 64,
    kBlank = 128
};

namespace detail {
constexpr bool upperLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7); }
constexpr bool lowerLetter(int c) {
    return (c >= 'a' && c <= 'z') || (c >= 0xDF && c != 0xF7) || c == 0xAA || c == 0xB5 || c == 0xBA;
}
constexpr std::array<uint8_t, 256> makeClass() {
    std::array<uint8_t, 256> t{};
    for (int c = 0; c < 256; ++c) {
        uint8_t k = 0;
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) k |= kControl;
        if (c == ' ' || (c >= 0x09 && c <= 0x0D)) k |= kSpace;
        if (c == ' ' || c == '\t') k |= kBlank;
        if (c >= '0' && c <= '9') k |= kDigit | kXDigit;
        if ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')) k |= kXDigit;
        if (upperLetter(c)) k |= kUpper;
        if (lowerLetter(c)) k |= kLower;
        if (!(k & kControl) && c != ' ' && !(k & (kUpper | kLower | kDigit))) k |= kPunct;
        t[c] = k;
    }
    return t;
}
constexpr std::array<uint8_t, 256> makeLower() {
    std::array<uint8_t, 256> t{};
    for (int c = 0; c < 256; ++c) t[c] = static_cast<uint8_t>(upperLetter(c) ? c + 0x20 : c);
    return t;
}
constexpr std::array<uint8_t, 256> makeUpper() {
    std::array<uint8_t, 256> t{};
    for (int c = 0; c < 256; ++c) {
        bool pair = (c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7);
        t[c] = static_cast<uint8_t>(pair ? c - 0x20 : c);
    }
    return t;
}
}  // namespace detail

inline constexpr std::array<uint8_t, 256> kClass = detail::makeClass();
inline constexpr std::array<uint8_t, 256> kToLower = detail::makeLower();
inline constexpr std::array<uint8_t, 256> kToUpper = detail::makeUpper();

inline constexpr bool isUpper(char c) { return kClass[static_cast<unsigned char>(c)] & kUpper; }
inline constexpr bool isLower(char c) { return kClass[static_cast<unsigned char>(c)] & kLower; }
inline constexpr bool isAlpha(char c) { return kClass[static_cast<unsigned char>(c)] & (kUpper | kLower); }
inline constexpr bool isDigit(char c) { return kClass[static_cast<unsigned char>(c)] & kDigit; }
inline constexpr bool isAlnum(char c) { return kClass[static_cast<unsigned char>(c)] & (kUpper | kLower | kDigit); }
inline constexpr bool isSpace(char c) { return kClass[static_cast<unsigned char>(c)] & kSpace; }
inline constexpr bool isBlank(char c) { return kClass[static_cast<unsigned char>(c)] & kBlank; }
inline constexpr bool isPunct(char c) { return kClass[static_cast<unsigned char>(c)] & kPunct; }
inline constexpr bool isControl(char c) { return kClass[static_cast<unsigned char>(c)] & kControl; }
inline constexpr bool isXDigit(char c) { return kClass[static_cast<unsigned char>(c)] & kXDigit; }
inline constexpr bool isPrint(char c) { return !isControl(c); }
inline constexpr bool isGraph(char c) { return isPrint(c) && c != ' '; }
inline constexpr char toLower(char c) { return static_cast<char>(kToLower[static_cast<unsigned char>(c)]); }
inline constexpr char toUpper(char c) { return static_cast<char>(kToUpper[static_cast<unsigned char>(c)]); }

std::string toLower(std::string_view s);
std::string toUpper(std::string_view s);

// The first position from `at` on that is not a blank or tab.
inline size_t skipBlanks(std::string_view text, size_t at) {
    while (at < text.size() && isBlank(text[at])) ++at;
    return at;
}

}  // namespace tavelin::latin1
