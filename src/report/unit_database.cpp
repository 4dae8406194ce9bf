// The unit database; see unit_database.h.
#include "report/unit_database.h"

#include <algorithm>

#include "report/einheit.h"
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

// The entries of a run of sightings sorted by number, then reading order:
// per number the first record of the highest score.
template <class Sighting>
UnitTable::Entries bestOf(typename std::vector<Sighting>::const_iterator from,
                          typename std::vector<Sighting>::const_iterator to) {
    UnitTable::Entries entries;
    size_t numbers = 0;
    for (auto s = from; s != to; ++s)
        if (s == from || s->number != (s - 1)->number) ++numbers;
    entries.reserve(numbers);
    int64_t bestScore = 0;
    for (auto s = from; s != to; ++s) {
        if (entries.empty() || entries.back().first != s->number) {
            entries.emplace_back(s->number, s->unit);
            bestScore = s->score;
        } else if (s->score > bestScore) {
            entries.back().second = s->unit;
            bestScore = s->score;
        }
    }
    return entries;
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
    UnitTables& t = tables();
    const KeepBetter keepBetter{currentTurn};
    auto& s = sightings_;
    using It = std::vector<Sighting>::const_iterator;
    auto byNumber = [](const Sighting& a, const Sighting& b) {
        return a.number != b.number ? a.number < b.number : a.order < b.order;
    };

    // Per coordinates. The records arrive by coordinates, each region's in
    // reading order; only the units within a region need sorting then.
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

    std::sort(s.begin(), s.end(), byNumber);
    mergeInto(t.all, bestOf<Sighting>(s.begin(), s.end()), keepBetter);

    auto byAge = [](const Sighting& a, const Sighting& b) {
        if (a.age != b.age) return a.age < b.age;
        return a.number != b.number ? a.number < b.number : a.order < b.order;
    };
    if (!std::is_sorted(s.begin(), s.end(), byAge)) std::sort(s.begin(), s.end(), byAge);
    for (It run = s.begin(); run != s.end();) {
        const int32_t age = run->age;
        It end = std::find_if(run, It(s.end()), [age](const Sighting& x) { return x.age != age; });
        mergeInto(t.byAge[age], bestOf<Sighting>(run, end), keepBetter);
        run = end;
    }
    s.clear();
    s.shrink_to_fit();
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
