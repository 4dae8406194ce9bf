// The shared unknown-tag and unknown-child rules of the entity readers.
#include "report/entity_rules.h"

#include "block/block_base.h"
#include "block/hierarchy.h"
#include "block/report_reader.h"
#include "output/diagnostics.h"
#include "output/format.h"
#include "output/settings.h"

namespace tavelin {

// Leaves the reader on the record: readEntityBody advances after each tag, so advancing here too
// would skip one.
void storeUnknownTag(const CReportReader& reader, std::string_view blockName, AttributeBatch& into) {
    // The switch is tested first, so -ws also saves the table lookup.
    if (!on(Switch::NoUnknownTagWarnings) && !isKnownTag(blockName, reader.tag()))
        report(formatText("Line %d, Warnung: Unbekannte Feldkennung: %s", reader.lineNumber(),
                          excerpt(reader.tag()).c_str()));
    CBlockBase::gatherRecord(reader, into);
}

// On false nothing has been consumed, so the caller has to leave its loop or it would meet the
// same header forever.
bool readGenericChild(CBlockBase& block, CReportReader& reader, std::string_view blockName) {
    if (!reader.isHeader() || !isKnownChild(blockName, reader.name())) return false;
    block.addGenericSubBlock(reader);
    return true;
}

bool readGenericChild(CBlockBase& block, CReportReader& reader, ChildQuestion& children) {
    if (!reader.isHeader() || !children.isKnown(reader.name())) return false;
    // Moves the reader past the sub-block, so callers loop on without advancing.
    block.addGenericSubBlock(reader);
    return true;
}

}  // namespace tavelin
