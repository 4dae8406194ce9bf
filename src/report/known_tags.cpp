// The known-tag table. Keys are lookupKeys; the map is built on first use and
// never changes. Almost every tag in a report is plain ASCII, where the
// lookupKey is just the lower-case form, so that case is folded into a small
// stack buffer and looked up without building a std::string. In front of
// that sits a cache of the exact tag texts seen: a report uses a few dozen
// distinct tags on millions of lines.
#include "report/known_tags.h"

#include <array>
#include <string>
#include <unordered_map>

#include "report/exact_text_cache.h"
#include "report/names.h"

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

struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

using TagMap = std::unordered_map<std::string, KnownTag, KeyHash, std::equal_to<>>;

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

}  // namespace

KnownTag findKnownTag(std::string_view tag) {
    // Long texts are rare and would only crowd the cache.
    constexpr size_t kCachedLength = 48;
    static ExactTextCache<KnownTag> cache;
    if (tag.size() > kCachedLength) return lookUp(tag);
    if (const KnownTag* known = cache.find(tag)) return *known;
    const KnownTag known = lookUp(tag);
    cache.put(tag, {}, known);
    return known;
}

std::string_view knownTagName(KnownTag tag) {
    auto i = static_cast<size_t>(tag);
    return i < kNames.size() ? kNames[i] : std::string_view();
}

}  // namespace tavelin
