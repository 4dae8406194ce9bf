// Combat spells; see kampfzauber.h.
#include "report/kampfzauber.h"

namespace tavelin {

CKampfzauber::CKampfzauber(CReportReader& reader) : CBlockBase("KAMPFZAUBER", reader) {}

}  // namespace tavelin
