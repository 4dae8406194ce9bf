// Factions and groups; see partei.h.
#include "report/partei.h"

namespace tavelin {

CPartei::CPartei(int32_t number)
    : CBlockBase("CPartei", "PARTEI", CValue(number)), number_(number) {}

}  // namespace tavelin
