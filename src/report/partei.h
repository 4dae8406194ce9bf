// A faction, alliance partner or group of a report ("PARTEI", "ALLIANZ",
// "GRUPPE", "ADRESSEN", "ALLIIERTE").
//
// The report loader builds these blocks and stores the tag lines of the
// faction's blocks as attributes; what the rest of the program needs besides
// is the alliance status towards other factions. Factions are shared between
// the report and the process-wide faction and group tables.
#pragma once

#include <cstdint>
#include <map>

#include "block/block_base.h"

namespace tavelin {

class CPartei : public CBlockBase {
  public:
    // Type name "PARTEI"; the header value is the faction or group number.
    explicit CPartei(int32_t number);

    int32_t number() const { return number_; }

    // Other faction number -> alliance status.
    std::map<int32_t, int32_t> allianceStatus;

  private:
    int32_t number_;
};

}  // namespace tavelin
