// The unit database; see unit_database.h.
#include "report/unit_database.h"

#include <algorithm>

#include "report/einheit.h"
#include "report/radix_sort.h"
#include "report/region.h"

namespace tavelin {
namespace {

struct UnitTables {
    FlatTable<Coordinates, UnitTable> byCoordinates;
    UnitTable all;
    std::map<int32_t, UnitTable> byAge;
};

UnitTables& tables() {
    static UnitTables t;
    return t;
}

// Keeps the held record unless the added one is strictly better.
struct KeepBetter {
    int32_t currentTurn;
    void operator()(CEinheit*& held, CEinheit* added) const {
        if (added->informationScore(currentTurn) > held->informationScore(currentTurn))
            held = added;
    }
};

// The entries of `count` sightings sorted by number, then reading order
// (number(i) is the i-th one's number, record(i) the sighting): per number
// the first record of the highest score.
template <class Number, class Record>
UnitTable::Entries bestOf(size_t count, Number number, Record record) {
    UnitTable::Entries entries;
    size_t numbers = 0;
    for (size_t i = 0; i < count; ++i)
        if (i == 0 || number(i) != number(i - 1)) ++numbers;
    entries.reserve(numbers);
    int64_t bestScore = 0;
    for (size_t i = 0; i < count; ++i) {
        const auto& s = record(i);
        if (entries.empty() || entries.back().first != number(i)) {
            entries.emplace_back(number(i), s.unit);
            bestScore = s.score;
        } else if (s.score > bestScore) {
            entries.back().second = s.unit;
            bestScore = s.score;
        }
    }
    return entries;
}

// The same over a run of sightings in that order.
template <class Sighting>
UnitTable::Entries bestOf(typename std::vector<Sighting>::const_iterator from,
                          typename std::vector<Sighting>::const_iterator to) {
    return bestOf(
        static_cast<size_t>(to - from), [from](size_t i) { return from[i].number; },
        [from](size_t i) -> const Sighting& { return from[i]; });
}

// The sort key of a record: the number, biased so that the unsigned order
// is the signed one, above its reading position.
uint64_t numberKey(int32_t number, uint32_t position) {
    return static_cast<uint64_t>(static_cast<uint32_t>(number) ^ 0x80000000u) << 32 | position;
}

int32_t keyNumber(uint64_t key) {
    return static_cast<int32_t>(static_cast<uint32_t>(key >> 32) ^ 0x80000000u);
}

// The same over keys sorted by number and reading position. The keys lead
// to the records in no useful order, and the records are far more than the
// cache holds, so each is asked for some keys ahead.
template <class Sighting>
UnitTable::Entries bestOf(const std::vector<uint64_t>& keys, const std::vector<Sighting>& sightings) {
    constexpr size_t kAhead = 16;
    return bestOf(
        keys.size(), [&keys](size_t i) { return keyNumber(keys[i]); },
        [&](size_t i) -> const Sighting& {
            if (i + kAhead < keys.size()) __builtin_prefetch(&sightings[static_cast<uint32_t>(keys[i + kAhead])]);
            return sightings[static_cast<uint32_t>(keys[i])];
        });
}

template <class Sighting>
void enterByNumber(const std::vector<Sighting>& s, const KeepBetter& keepBetter) {
    UnitTables& t = tables();
    std::vector<uint64_t> keys(s.size());
    for (size_t i = 0; i < s.size(); ++i) keys[i] = numberKey(s[i].number, static_cast<uint32_t>(i));
    radixSortFrom(keys, 32);  // equal numbers stay in reading order

    bool oneAge = true;
    for (const Sighting& x : s) oneAge = oneAge && x.age == s.front().age;
    UnitTable::Entries all = bestOf(keys, s);
    if (oneAge && !s.empty()) {
        mergeInto(t.byAge[s.front().age], UnitTable::Entries(all), keepBetter);
    } else {
        // Few ages as a rule; each keeps the number order of the keys.
        std::map<int32_t, std::vector<uint64_t>> byAge;
        for (uint64_t key : keys) byAge[s[static_cast<uint32_t>(key)].age].push_back(key);
        for (auto& [age, ofAge] : byAge) mergeInto(t.byAge[age], bestOf(ofAge, s), keepBetter);
    }
    mergeInto(t.all, std::move(all), keepBetter);
}

template <class Sighting>
void enterByCoordinates(std::vector<Sighting>& s, const KeepBetter& keepBetter) {
    UnitTables& t = tables();
    using It = typename std::vector<Sighting>::const_iterator;
    auto byNumber = [](const Sighting& a, const Sighting& b) {
        return a.number != b.number ? a.number < b.number : a.order < b.order;
    };
    // The records arrive by coordinates, each region's in reading order;
    // only the units within a region need sorting then.
    auto byPlace = [](const Sighting& a, const Sighting& b) {
        return a.at != b.at ? a.at < b.at : a.order < b.order;
    };
    if (std::is_sorted(s.begin(), s.end(), byPlace)) {
        for (auto run = s.begin(); run != s.end();) {
            const Coordinates at = run->at;
            auto end = std::find_if(run, s.end(), [&at](const Sighting& x) { return x.at != at; });
            std::sort(run, end, byNumber);
            run = end;
        }
    } else {
        std::sort(s.begin(), s.end(), [](const Sighting& a, const Sighting& b) {
            if (a.at != b.at) return a.at < b.at;
            return a.number != b.number ? a.number < b.number : a.order < b.order;
        });
    }
    size_t placeCount = 0;
    for (size_t i = 0; i < s.size(); ++i)
        if (i == 0 || s[i].at != s[i - 1].at) ++placeCount;
    FlatTable<Coordinates, UnitTable>::Entries places;
    places.reserve(placeCount);
    for (It run = s.begin(); run != s.end();) {
        const Coordinates at = run->at;
        It end = std::find_if(run, It(s.end()), [&at](const Sighting& x) { return x.at != at; });
        places.emplace_back(at, UnitTable());
        places.back().second.entries() = bestOf<Sighting>(run, end);
        run = end;
    }
    mergeInto(t.byCoordinates, std::move(places), [&keepBetter](UnitTable& held, UnitTable& added) {
        mergeInto(held, std::move(added.entries()), keepBetter);
    });
}

}  // namespace

void UnitSightings::add(const CRegion& region, int32_t age, int32_t currentTurn) {
    const Coordinates at = region.coordinates();
    for (const auto& unit : region.unitList) {
        const auto order = static_cast<uint32_t>(sightings_.size());
        sightings_.push_back(Sighting{unit->number, order, unit->informationScore(currentTurn),
                                      unit.get(), at, age});
    }
}

void UnitSightings::enter(int32_t currentTurn) {
    const KeepBetter keepBetter{currentTurn};
    // By number first: its keys point into the records by reading position,
    // which the per-coordinate step then gives up.
    enterByNumber(sightings_, keepBetter);
    enterByCoordinates(sightings_, keepBetter);
    sightings_.clear();
    sightings_.shrink_to_fit();
}

const FlatTable<Coordinates, UnitTable>& unitsByCoordinates() {
    return tables().byCoordinates;
}
const UnitTable& unitDatabase() {
    return tables().all;
}
const std::map<int32_t, UnitTable>& unitsByAge() {
    return tables().byAge;
}

CEinheit* databaseUnit(int32_t number) {
    auto it = tables().all.find(number);
    return it == tables().all.end() ? nullptr : it->second;
}

void clearUnitDatabase() {
    UnitTables& t = tables();
    t.byCoordinates.clear();
    t.all.clear();
    t.byAge.clear();
}

}  // namespace tavelin
