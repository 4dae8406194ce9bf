// Stable sorting of skills; see talent_sorter.h.
#include "report/talent_sorter.h"

#include <algorithm>

namespace tavelin {

void sortTalents(std::vector<CTalent>& skills) {
    if (skills.size() < 2) return;
    std::stable_sort(skills.begin(), skills.end(), CTalentSorter());
}

}  // namespace tavelin
