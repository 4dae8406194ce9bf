// Shared rules of the entity readers; see entity_reading.h.
#include "report/entity_reading.h"

#include "output/diagnostics.h"
#include "output/format.h"
#include "output/settings.h"
#include "report/block_base.h"
#include "report/hierarchy.h"

namespace tavelin {

void storeUnknownTag(CBlockBase& block, const CReportReader& reader, std::string_view blockName) {
    const std::string& tag = reader.tag();
    if (!on(Switch::WS) && (tag.empty() || !isKnownTag(blockName, tag))) {
        report(formatText("Line %d, Warnung: Unbekannte Feldkennung: %s", reader.lineNumber(),
                          tag.c_str()));
    }
    block.storeRecord(reader);
}

bool readGenericChild(CBlockBase& block, CReportReader& reader, std::string_view blockName) {
    if (!isKnownChild(blockName, reader.name())) return false;
    block.addGenericSubBlock(reader);
    return true;
}

void readStringList(CReportReader& reader, std::vector<std::string>& into) {
    readStrings(reader, [&into](const CReportReader& r) { into.push_back(r.name()); });
}

}  // namespace tavelin
