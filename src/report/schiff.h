// A ship of a region ("SCHIFF" inside a region block).
//
// The load of a ship is either given by the report ("cargo", "Ladung") or
// unknown; in the second case the region adds up the weights of the units on
// board after reading (cargoKnown tells which). "capacity" and "cargo" come
// in hundredths of a weight unit and are rounded up. The type is an interned
// name; the description, effects and output list, which most ships leave
// empty, are RareMembers.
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

class CSchiff : public CBlockBase {
  public:
    // Reads the block; the reader's current record is the "SCHIFF" header.
    // `turn` is the loader's turn, kept as attribute "runde".
    CSchiff(CReportReader& reader, int32_t turn);
    // A large report holds tens of thousands: from a slot pool.
    static void* operator new(size_t size);
    static void operator delete(void* slot, size_t size);

    int32_t number = 0;
    std::string name;                  // "Name"
    RareMember<std::string> description;  // "Beschr"
    InternedName type;                 // "Typ"
    int32_t count = 1;                 // "Anzahl"
    int32_t damage = 0;                // "Schaden" (percent)
    int32_t completion = 0;            // "Prozent"
    int32_t captain = 0;               // "Kapitaen" (unit number)
    int32_t faction = 0;               // "Partei"
    int32_t load = 0;                  // "Ladung", "cargo", else the units' weight
    int32_t maxLoad = 0;               // "MaxLadung", "capacity"
    int32_t coast = -1;                // "Kueste" (direction)
    bool cargoKnown = false;           // the report gave the load
    int32_t persons = 0;               // persons on board, counted by the region
    RareMember<std::vector<std::string>> effects;  // block "EFFECTS"
    RareMember<CValArray> output;      // lines of template generation

  private:
    void readTag(CReportReader& reader);
    void setLoad(const CReportReader& reader, int32_t& field, bool inHundredths);
};

}  // namespace tavelin
