// Reading borders; see grenze.h.
#include "report/grenze.h"

#include "block/entity_pool.h"
#include "block/report_reader.h"
#include "report/entity_reading.h"

namespace tavelin {

CGrenze::CGrenze(CReportReader& reader) : CBlockBase(identityOf<CGrenze>("CGrenze", "GRENZE")) {
    // Steps off the "GRENZE" header; otherwise the body loop would take it for a child or for the
    // end of the block.
    reader.advance();
    AttributeBatch& records = recordBatch<CGrenze>();
    // The batch is shared by all borders, so leftovers of an earlier one must go before readTag
    // fills it.
    records.clear();
    static ChildQuestion children("GRENZE");
    readEntityBody(*this, reader, children, effects, [this](CReportReader& r) { readTag(r); });
    takeAttributes(records);
}

void CGrenze::readTag(CReportReader& reader) {
    switch (reader.knownTag()) {
        case KnownTag::Typ:
            takeText(reader, type);
            break;
        case KnownTag::Richtung:
            // A "Richtung" given as text leaves direction at -1 and is not kept as an attribute
            // either.
            takeNumber(reader, direction);
            break;
        case KnownTag::Prozent:
            takeNumber(reader, completion);
            break;
        default:
            storeUnknownTag(reader, "GRENZE", recordBatch<CGrenze>());
            break;
    }
}

void* CGrenze::operator new(size_t size) {
    return poolOf<CGrenze>().allocate(size);
}

// The size picks pool or heap, as it did in allocate.
void CGrenze::operator delete(void* slot, size_t size) {
    poolOf<CGrenze>().release(slot, size);
}

}  // namespace tavelin
