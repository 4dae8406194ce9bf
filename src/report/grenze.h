// A border of a region ("GRENZE" inside a region block): a road, a wall or
// the like in one direction. The region keys its borders by direction, so
// the header's number is not kept. The type is an interned name and the
// rare effects a RareMember.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "block/block_base.h"
#include "block/interned_name.h"
#include "block/rare_member.h"

namespace tavelin {

class CReportReader;

class CGrenze : public CBlockBase {
  public:
    // Reads the block; the reader's current record is the "GRENZE" header.
    explicit CGrenze(CReportReader& reader);
    // A large report holds tens of thousands: from a slot pool.
    static void* operator new(size_t size);
    static void operator delete(void* slot, size_t size);

    InternedName type;                 // "Typ"
    int32_t direction = -1;            // "Richtung"
    int32_t completion = 0;            // "Prozent"
    RareMember<std::vector<std::string>> effects;  // block "EFFECTS"

  private:
    void readTag(CReportReader& reader);
};

}  // namespace tavelin
