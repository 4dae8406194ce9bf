// The comment lines that open a building or a ship in a region block:
// type, name, number and occupancy or capacity, then the description,
// comments and script output of the building or ship. With -sb they head
// the group of units inside; the buildings and ships without units follow
// at the end of the region.
#pragma once

namespace tavelin {

class CBauwerk;
class CRegion;
class CSchiff;
class CTemplateContext;

// `region` is the region whose units are counted as occupants.
void buildingBlockHeader(const CTemplateContext& context, const CBauwerk& building,
                         const CRegion& region);
void shipBlockHeader(const CTemplateContext& context, const CSchiff& ship);

}  // namespace tavelin
