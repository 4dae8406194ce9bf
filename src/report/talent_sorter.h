// The order in which a unit keeps and shows its skills.
//
// A unit's first skill is its best one: the template groups units by their
// main skill and lists skills from the highest level down. Skills of equal
// level keep the report's order, so every use sorts stably with this
// comparison.
#pragma once

#include "block/compact_vector.h"
#include "report/talent.h"

namespace tavelin {

struct CTalentSorter {
    // True when a goes before b: a's level is higher.
    bool operator()(const CTalent& a, const CTalent& b) const { return a.level > b.level; }
};

// Sorts the skills stably with CTalentSorter.
void sortTalents(CompactVector<CTalent>& skills);

}  // namespace tavelin
