// The attribute-key table; see attribute_keys.h.
//
// Three parts: the display spellings by id, the ids by compact form, and the
// bounded cache of raw spellings. The cache is open addressing over a power
// of two slots with the full hash kept in each slot, so a hit costs one hash
// of the few bytes of a tag, mostly one probe and one memcmp. The spellings
// it points at live in a deque, whose elements never move.
//
// The further numbers of a number record ("region:1", "region:2") are asked
// for millions of times; their ids are kept per base id and position once
// the text has been interned the ordinary way.
//
// In front of the raw cache a small memo of the spellings met lately
// (recent_texts.h) answers the tags that come line after line ("type",
// "rendered", "region") without the hash over the text.
#include "block/attribute_keys.h"

#include <charconv>
#include <cstring>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "block/recent_texts.h"
#include "text/names.h"
#include "text/text_hash.h"

namespace tavelin {
namespace {

// Eight bytes at a time, each word folded in with a multiply; tags are
// short, so this beats a byte-wise hash and the library's general one.
uint64_t hashText(std::string_view s) {
    uint64_t h = 0x9E3779B97F4A7C15ull ^ s.size();
    const char* p = s.data();
    size_t n = s.size();
    for (; n >= 8; p += 8, n -= 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    }
    if (n > 0) {
        // The last bytes by loads that overlap, not a copy byte by byte.
        uint64_t w;
        if (n >= 4) {
            uint32_t a;
            uint32_t b;
            std::memcpy(&a, p, 4);
            std::memcpy(&b, p + n - 4, 4);
            w = (uint64_t{a} << 32) | b;
        } else {
            w = (uint64_t{static_cast<unsigned char>(p[0])} << 16) |
                (uint64_t{static_cast<unsigned char>(p[n / 2])} << 8) |
                static_cast<unsigned char>(p[n - 1]);
        }
        h = (h ^ w) * 0x94D049BB133111EBull;
        h ^= h >> 29;
    }
    return h ^ (h >> 32);
}

class RawSpellings {
  public:
    static constexpr size_t kLimit = 1 << 16;

    AttributeKey find(std::string_view raw, uint64_t hash) const {
        if (slots_.empty()) return 0;
        for (size_t i = hash & mask_;; i = (i + 1) & mask_) {
            const Slot& s = slots_[i];
            if (s.id == 0) return 0;
            if (s.hash == hash && s.length == raw.size() &&
                std::memcmp(s.text, raw.data(), raw.size()) == 0)
                return s.id;
        }
    }

    // Remembers a spelling that find() did not know.
    void add(std::string_view raw, uint64_t hash, AttributeKey id) {
        if (texts_.size() >= kLimit) return;
        if ((texts_.size() + 1) * 2 > slots_.size()) grow();
        const std::string& text = texts_.emplace_back(raw);
        place({hash, text.data(), static_cast<uint32_t>(text.size()), id});
    }

  private:
    struct Slot {
        uint64_t hash = 0;
        const char* text = nullptr;
        uint32_t length = 0;
        AttributeKey id = 0;  // 0: empty slot
    };

    void place(const Slot& slot) {
        size_t i = slot.hash & mask_;
        while (slots_[i].id != 0) i = (i + 1) & mask_;
        slots_[i] = slot;
    }

    void grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 1024 : old.size() * 2, Slot{});
        mask_ = slots_.size() - 1;
        for (const Slot& s : old)
            if (s.id != 0) place(s);
    }

    std::vector<Slot> slots_;
    size_t mask_ = 0;
    std::deque<std::string> texts_;
};

struct KeyTable {
    // Positions 1..kNumbered of the further numbers are kept per base id.
    static constexpr size_t kNumbered = 7;
    static constexpr AttributeKey kNumberedBases = 1 << 16;

    std::deque<std::string> display;  // id - 1 -> first spelling
    std::unordered_map<std::string, AttributeKey, TextHash, std::equal_to<>> byCompact;
    RawSpellings raw;
    std::vector<AttributeKey> numbered;  // (base - 1) * kNumbered + i - 1 -> id, 0 unknown
};

// Built at compile time and never destroyed: a lookup it answers costs no
// check of a static's initialisation either. The ids it holds never change.
constinit RecentTexts<AttributeKey, 128> recentKeys;

KeyTable& keys() {
    static KeyTable table;
    return table;
}

}  // namespace

namespace {

// The lookup behind the memo; apart from its check, so that a key the memo
// knows costs no saving of registers for this one.
[[gnu::noinline]] AttributeKey internThroughTable(std::string_view key) {
    KeyTable& t = keys();
    const uint64_t hash = hashText(key);
    if (AttributeKey id = t.raw.find(key, hash)) {
        recentKeys.put(key, id);
        return id;
    }
    std::string compact = compactKey(key);
    AttributeKey id;
    auto it = t.byCompact.find(compact);
    if (it != t.byCompact.end()) {
        id = it->second;
    } else {
        t.display.emplace_back(key);
        id = static_cast<AttributeKey>(t.display.size());
        t.byCompact.emplace(std::move(compact), id);
    }
    t.raw.add(key, hash, id);
    recentKeys.put(key, id);
    return id;
}

}  // namespace

AttributeKey internAttributeKey(std::string_view key) {
    if (const AttributeKey* known = recentKeys.find(key)) return *known;
    return internThroughTable(key);
}

AttributeKey findAttributeKey(std::string_view key) {
    if (const AttributeKey* known = recentKeys.find(key)) return *known;
    KeyTable& t = keys();
    const uint64_t hash = hashText(key);
    if (AttributeKey id = t.raw.find(key, hash)) return id;
    auto it = t.byCompact.find(compactKey(key));
    if (it == t.byCompact.end()) return 0;
    t.raw.add(key, hash, it->second);
    return it->second;
}

std::string_view attributeKeyText(AttributeKey id) {
    const KeyTable& t = keys();
    if (id == 0 || id > t.display.size()) return "unknown sid";
    return t.display[id - 1];
}

AttributeKey numberedAttributeKey(AttributeKey base, std::string_view baseText, size_t i) {
    KeyTable& t = keys();
    const bool cached =
        base != 0 && base < KeyTable::kNumberedBases && i >= 1 && i <= KeyTable::kNumbered;
    const size_t slot = cached ? (base - 1) * KeyTable::kNumbered + (i - 1) : 0;
    if (cached && slot < t.numbered.size() && t.numbered[slot] != 0) return t.numbered[slot];
    char text[256];
    AttributeKey id;
    if (baseText.size() + 24 <= sizeof text) {
        std::memcpy(text, baseText.data(), baseText.size());
        text[baseText.size()] = ':';
        char* end = std::to_chars(text + baseText.size() + 1, text + sizeof text, i).ptr;
        id = internAttributeKey(std::string_view(text, static_cast<size_t>(end - text)));
    } else {
        id = internAttributeKey(std::string(baseText) + ":" + std::to_string(i));
    }
    if (cached) {
        if (slot >= t.numbered.size()) t.numbered.resize(slot + KeyTable::kNumbered * 64, 0);
        t.numbered[slot] = id;
    }
    return id;
}

}  // namespace tavelin
