// Shared reading helpers of the entity readers; see entity_reading.h.
#include "report/entity_reading.h"

namespace tavelin {

// A tag that comes twice keeps its later text; a numeric record leaves the field as it was.
void takeText(const CReportReader& reader, std::string& field) {
    if (reader.isString()) field = reader.name();
}

void takeText(const CReportReader& reader, RareMember<std::string>& field) {
    if (reader.isString()) field = reader.name();
}

void takeText(const CReportReader& reader, InternedName& field) {
    if (reader.isString()) field = InternedName(reader.name());
}

// Appends behind what `into` already holds, so a second list in the same block adds to the first.
void readStringList(CReportReader& reader, std::vector<std::string>& into) {
    readStrings(reader, [&into](const CReportReader& r) { into.emplace_back(r.name()); });
}

}  // namespace tavelin
