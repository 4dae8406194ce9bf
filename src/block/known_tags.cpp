// The known-tag table. Keys are lookupKeys; the map is built on first use and
// never changes. Almost every tag in a report is plain ASCII, where the
// lookupKey is just the lower-case form, so that case is folded into a small
// stack buffer and looked up without building a std::string.
//
// In front of that sits a cache of the exact tag texts seen: a report uses a
// few dozen distinct tags on millions of lines. A cached text is held as its
// length and at most three machine words read from it (overlapping where
// the length is not a multiple of eight; together they cover every byte, so
// equal length and equal words mean equal texts), which makes a hit a hash
// of three words and a few comparisons, without a call.
#include "block/known_tags.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>

#include "text/names.h"
#include "text/text_hash.h"
#include "text/unaligned_words.h"

namespace tavelin {
namespace {

constexpr std::array<std::string_view, static_cast<size_t>(KnownTag::Count)> kNames = {
    "Alias",      "Anzahl",        "Anderepartei",
    "Aura",       "Auramax",       "Baeume",
    "Bauern",     "belagert",      "Beschr",
    "Besitzer",   "Belagerer",     "bewacht",
    "Burg",       "capacity",      "cargo",
    "Default",    "Eisen",         "ejcOrdersConfirmed",
    "folgt",      "Groesse",       "Gruppe",
    "herb",       "hero",          "hp",
    "Hunger",     "Insel",         "Kampfstatus",
    "Kapazitaet", "Kapitaen",      "Kueste",
    "Ladung",     "Laen",          "Lohn",
    "Mallorn",    "MaxLadung",     "Name",
    "Partei",     "Parteitarnung", "Pferde",
    "Prozent",    "privat",        "Rekruten",
    "Richtung",   "Runde",         "Schaden",
    "Schiff",     "Silber",        "Schoesslinge",
    "Steine",     "Strasse",       "Tarnung",
    "temp",       "Terrain",       "Typ",
    "typprefix",  "unaided",       "Unterh",
    "Unterhalt",  "Verkleidung",   "Verorkt",
    "Verraeter",  "visibility",    "wahrerTyp",
    "weight",     "TNorden",       "TSueden",
    "TOsten",     "TWesten",       "NNorden",
    "NSueden",    "NOsten",        "NWesten",
    "Parteiname", "maxLuxus",
};

using TagMap = std::unordered_map<std::string, KnownTag, TextHash, std::equal_to<>>;

const TagMap& tagMap() {
    static const TagMap map = [] {
        TagMap m;
        for (size_t i = 0; i < kNames.size(); ++i)
            m.emplace(lookupKey(kNames[i]), static_cast<KnownTag>(i));
        return m;
    }();
    return map;
}

KnownTag find(const TagMap& map, std::string_view key) {
    auto it = map.find(key);
    return it == map.end() ? KnownTag::None : it->second;
}

KnownTag lookUp(std::string_view tag) {
    const TagMap& map = tagMap();
    char folded[64];
    if (tag.size() <= sizeof folded) {
        bool ascii = true;
        for (size_t i = 0; i < tag.size() && ascii; ++i) {
            char c = tag[i];
            if (static_cast<unsigned char>(c) >= 0x80) ascii = false;
            folded[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 0x20) : c;
        }
        if (ascii) return find(map, std::string_view(folded, tag.size()));
    }
    return find(map, lookupKey(tag));
}

// A tag text of up to 24 bytes as its length and three words.
struct TextKey {
    uint64_t a = 0, b = 0, c = 0;
    uint64_t length = 0;
    bool operator==(const TextKey&) const = default;
};

constexpr size_t kLongestCached = 24;

TextKey keyOf(std::string_view t) {
    const char* p = t.data();
    const size_t n = t.size();
    TextKey k;
    k.length = n;
    if (n > 16) {
        k.a = load64(p);
        k.b = load64(p + 8);
        k.c = load64(p + n - 8);
    } else if (n >= 8) {
        k.a = load64(p);
        k.b = load64(p + n - 8);
    } else if (n >= 4) {
        k.a = uint64_t{load32(p)} | (uint64_t{load32(p + n - 4)} << 32);
    } else if (n > 0) {
        k.a = static_cast<unsigned char>(p[0]) |
              (uint64_t{static_cast<unsigned char>(p[n / 2])} << 8) |
              (uint64_t{static_cast<unsigned char>(p[n - 1])} << 16);
    }
    return k;
}

class TagCache {
  public:
    // Texts that hash alike share a pair of slots, so that two tags do not
    // throw each other out on every other line; the newer takes the first.
    const KnownTag* find(const TextKey& key) const {
        const size_t i = bucketOf(key);
        if (slots_[i].used && slots_[i].key == key) return &slots_[i].tag;
        if (slots_[i + 1].used && slots_[i + 1].key == key) return &slots_[i + 1].tag;
        return nullptr;
    }
    void put(const TextKey& key, KnownTag tag) {
        const size_t i = bucketOf(key);
        slots_[i + 1] = slots_[i];
        slots_[i] = Slot{key, tag, true};
    }

  private:
    static constexpr size_t kSlots = 1024;
    struct Slot {
        TextKey key;
        KnownTag tag = KnownTag::None;
        bool used = false;
    };
    // One multiplication: the cache holds a few dozen texts, and the top
    // bits of the product mix every bit of the words.
    static size_t bucketOf(const TextKey& k) {
        const uint64_t h = (k.a ^ std::rotl(k.b, 21) ^ std::rotl(k.c, 42) ^ (k.length << 56)) *
                           0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(h >> 40) & (kSlots - 2);
    }
    std::array<Slot, kSlots> slots_{};
};

}  // namespace

KnownTag findKnownTag(std::string_view tag) {
    // Long texts are rare and would only crowd the cache.
    if (tag.size() > kLongestCached) return lookUp(tag);
    static TagCache cache;
    const TextKey key = keyOf(tag);
    if (const KnownTag* known = cache.find(key)) return *known;
    const KnownTag known = lookUp(tag);
    cache.put(key, known);
    return known;
}

std::string_view knownTagName(KnownTag tag) {
    auto i = static_cast<size_t>(tag);
    return i < kNames.size() ? kNames[i] : std::string_view();
}

}  // namespace tavelin
