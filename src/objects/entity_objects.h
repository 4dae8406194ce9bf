// Enters UNIT/EINHEIT, SHIP/SCHIFF and BUILDING/BURG into the table of
// report objects and puts the economy behind the region's income and
// expenses. The run calls it once at start-up, after the object table of
// the report objects is set up.
#pragma once

namespace tavelin {

void installEntityObjects();

}  // namespace tavelin
