// The table behind InternedName; see interned_name.h.
//
// An open-addressing table of pointers into a deque of texts (the deque
// keeps every text at its address). The readers intern a name for every
// item, skill and price line, so a lookup is one hash over a short text and
// usually one comparison; the table holds a few hundred names and is never
// shrunk or cleared. In front of it a small memo of the names met lately
// (recent_texts.h) answers most lookups without the hash over the text and
// without memcmp: a unit's items and a region's prices are the same few
// dozen names over and over.
#include "block/interned_name.h"

#include <cstdint>
#include <cstring>
#include <deque>
#include <vector>

#include "block/lasting.h"
#include "block/recent_texts.h"
#include "text/unaligned_words.h"

namespace tavelin {
namespace {

struct NameTable {
    std::deque<std::string> texts;
    std::vector<const std::string*> slots = std::vector<const std::string*>(256, nullptr);
    std::vector<uint32_t> hashes = std::vector<uint32_t>(256, 0);
};

// Built at compile time and never destroyed, so that a lookup it answers
// costs no check of a static's initialisation either.
constinit RecentTexts<const std::string*, 128> recentNames;

NameTable& table() {
    static Lasting<NameTable> names;
    return names.get();
}

// Eight bytes at a time, and the last few bytes with loads that overlap
// instead of a copy of each byte: the names are short, and the byte work
// was most of the cost of a lookup.
uint64_t tail(const char* p, size_t n) {  // 0 < n < 8
    if (n >= 4) {
        uint32_t a;
        uint32_t b;
        std::memcpy(&a, p, 4);
        std::memcpy(&b, p + n - 4, 4);
        return (uint64_t{a} << 32) | b;
    }
    return (uint64_t{static_cast<unsigned char>(p[0])} << 16) |
           (uint64_t{static_cast<unsigned char>(p[n / 2])} << 8) |
           static_cast<unsigned char>(p[n - 1]);
}

uint32_t hashOf(std::string_view text) {
    uint64_t h = 0x9E3779B97F4A7C15ull ^ text.size();
    const char* p = text.data();
    size_t left = text.size();
    for (; left >= 8; p += 8, left -= 8) {
        h = (h ^ load64(p)) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    if (left > 0) {
        h = (h ^ tail(p, left)) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    return static_cast<uint32_t>(h ^ (h >> 29));
}

// Doubles the slots once they are half full.
void grow(NameTable& t) {
    const size_t size = t.slots.size() * 2;
    std::vector<const std::string*> slots(size, nullptr);
    std::vector<uint32_t> hashes(size, 0);
    for (size_t i = 0; i < t.slots.size(); ++i) {
        if (!t.slots[i]) continue;
        size_t at = t.hashes[i] & (size - 1);
        while (slots[at]) at = (at + 1) & (size - 1);
        slots[at] = t.slots[i];
        hashes[at] = t.hashes[i];
    }
    t.slots.swap(slots);
    t.hashes.swap(hashes);
}

const std::string* lookUp(NameTable& t, std::string_view text) {
    const uint32_t h = hashOf(text);
    const size_t mask = t.slots.size() - 1;
    size_t at = h & mask;
    while (const std::string* s = t.slots[at]) {
        if (t.hashes[at] == h && s->size() == text.size() &&
            std::memcmp(s->data(), text.data(), text.size()) == 0)
            return s;
        at = (at + 1) & mask;
    }
    t.texts.emplace_back(text);
    t.slots[at] = &t.texts.back();
    t.hashes[at] = h;
    if (t.texts.size() * 2 > t.slots.size()) grow(t);
    return &t.texts.back();
}

// Apart from the memo's check, so that a name the memo knows costs no
// saving of registers for the table's lookup.
[[gnu::noinline]] const std::string* internAnew(std::string_view text) {
    const std::string* name = lookUp(table(), text);
    recentNames.put(text, name);
    return name;
}

const std::string* intern(std::string_view text) {
    if (const std::string* const* known = recentNames.find(text)) return *known;
    return internAnew(text);
}

}  // namespace

InternedName::InternedName(std::string_view text) : text_(text.empty() ? nullptr : intern(text)) {}

const std::string& InternedName::emptyText() {
    static Lasting<std::string> empty;
    return empty.get();
}

size_t internedNameCount() {
    return table().texts.size();
}

}  // namespace tavelin
