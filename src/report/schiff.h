// A ship of a region ("SCHIFF" inside a region block).
//
// The load of a ship is either given by the report ("cargo", "Ladung") or
// unknown; in the second case the region adds up the weights of the units on
// board after reading (cargoKnown tells which). "capacity" and "cargo" come
// in hundredths of a weight unit and are rounded up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "report/block_base.h"
#include "script/value.h"

namespace tavelin {

class CReportReader;

class CSchiff : public CBlockBase {
  public:
    // Reads the block; the reader's current record is the "SCHIFF" header.
    // `turn` is the loader's turn, kept as attribute "runde".
    CSchiff(CReportReader& reader, int32_t turn);

    int32_t number = 0;
    std::string name;                  // "Name"
    std::string description;           // "Beschr"
    std::string type;                  // "Typ"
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
    std::vector<std::string> effects;  // block "EFFECTS"
    CValArray output;                  // lines of template generation

  private:
    void readTag(CReportReader& reader);
    void setLoad(const CReportReader& reader, int32_t& field, bool inHundredths);
};

}  // namespace tavelin
