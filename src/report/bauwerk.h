// A building of a region ("BURG" inside a region block).
//
// The reader turns the tags the template and the economy need into fields;
// everything else stays a generic attribute for scripts. A building whose
// report gives no upkeep takes it from the building rule of its type, so the
// economy can count the upkeep of buildings whose owners the report hides.
// The type is an interned name; the description, effects and output list,
// which most buildings leave empty, are RareMembers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "block/block_base.h"
#include "block/interned_name.h"
#include "block/rare_member.h"
#include "value/value.h"

namespace tavelin {

class CReportReader;

class CBauwerk : public CBlockBase {
  public:
    // Reads the block; the reader's current record is the "BURG" header.
    // `turn` is the loader's turn, kept as attribute "runde".
    CBauwerk(CReportReader& reader, int32_t turn);
    // A large report holds tens of thousands: from a slot pool.
    static void* operator new(size_t size);
    static void operator delete(void* slot, size_t size);

    int32_t number = 0;
    InternedName type;                 // "Typ"
    std::string name;                  // "Name"
    RareMember<std::string> description;  // "Beschr"
    int32_t size = 0;                  // "Groesse"
    int32_t owner = 0;                 // "Besitzer" (unit number)
    int32_t faction = 0;               // "Partei"
    int32_t besieger = 0;              // "Belagerer"
    int32_t upkeep = 0;                // "Unterhalt", else from the building rule
    int32_t persons = 0;               // persons inside, counted by the region
    RareMember<std::vector<std::string>> effects;  // block "EFFECTS"
    RareMember<CValArray> output;      // lines of template generation

    // The type text the template shows: a "Burg" of an old report shows its
    // castle stage by size.
    std::string typeText() const;

  private:
    void readTag(CReportReader& reader);
    void takeUpkeepFromRule();
};

}  // namespace tavelin
