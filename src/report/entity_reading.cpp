// Shared reading helpers of the entity readers; see entity_reading.h.
#include "report/entity_reading.h"

namespace tavelin {

void readStringList(CReportReader& reader, std::vector<std::string>& into) {
    readStrings(reader, [&into](const CReportReader& r) { into.emplace_back(r.name()); });
}

}  // namespace tavelin
