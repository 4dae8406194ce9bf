// The places a message names, and moving them by the -mr offsets.
//
// The game writes a region argument of a message as three numbers
// ("3 4 0;region", "0 1 0;from"), which the block keeps as "name",
// "name:1" and "name:2"; old reports wrote some of them as a text "x,y" or
// "x,y,z". A report read with coordinate offsets has its region headers
// moved; its messages must name the moved places too, or they would land
// in no region or in another one.
#pragma once

#include <cstdint>
#include <string_view>

#include "report/coordinates.h"

namespace tavelin {

class CBlockBase;

// Reads up to three integers "x,y[,z]" from a text; false unless at least
// two were there (a missing third is 0).
bool parseCoordinateText(std::string_view text, Coordinates& c);

// Adds dx to the first and dy to the second number of every number triple
// of the message, and to the text places of "region", "start" and "end".
void shiftMessagePlaces(CBlockBase& message, int32_t dx, int32_t dy);

}  // namespace tavelin
