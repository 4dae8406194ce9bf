// Stable sorting of skills; see talent_sorter.h.
#include "report/talent_sorter.h"

#include <algorithm>

namespace tavelin {

// A unit has a handful of skills: a stable insertion sort in place, where
// std::stable_sort would allocate a buffer for every unit.
constexpr size_t kInsertionSortLimit = 32;

void sortTalents(CompactVector<CTalent>& skills) {
    if (skills.size() < 2) return;
    if (skills.size() > kInsertionSortLimit) {
        std::stable_sort(skills.begin(), skills.end(), CTalentSorter());
        return;
    }
    const CTalentSorter before;
    for (size_t i = 1; i < skills.size(); ++i) {
        if (!before(skills[i], skills[i - 1])) continue;
        CTalent moving = skills[i];
        size_t j = i;
        for (; j > 0 && before(moving, skills[j - 1]); --j) skills[j] = skills[j - 1];
        skills[j] = moving;
    }
}

}  // namespace tavelin
