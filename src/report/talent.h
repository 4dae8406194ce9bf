// One skill of a unit as the "TALENTE" block of a report lists it.
//
// A skill line carries up to three numbers before its name: the skill
// points, the level and a third number that newer reports add. The unit
// keeps them as read; missing numbers are 0. Skill names come from a small
// vocabulary and are interned.
#pragma once

#include <cstdint>

#include "block/interned_name.h"

namespace tavelin {

struct CTalent {
    InternedName name;
    int32_t points = 0;  // first number
    int32_t level = 0;   // second number
    int32_t third = 0;   // third number
};

}  // namespace tavelin
