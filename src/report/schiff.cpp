// Reading ships; see schiff.h.
#include "report/schiff.h"

#include "block/entity_pool.h"
#include "block/report_reader.h"
#include "report/entity_reading.h"

namespace tavelin {
namespace {

// Hundredths rounded up to whole weight units.
int32_t hundredthsUp(int32_t value) {
    // Division truncates toward zero, so only a positive remainder needs the extra unit: 250 gives
    // 2 remainder 50, hence 3; 200 stays 2; -250 gives -2, which is already rounded up.
    int32_t whole = value / 100;
    if (value % 100 > 0) ++whole;
    return whole;
}

}  // namespace

CSchiff::CSchiff(CReportReader& reader, int32_t turn)
    : CBlockBase(identityOf<CSchiff>("CSchiff", "SCHIFF")) {
    // The number and the header values come from the current record, so both are taken before
    // advance() leaves the header.
    number = reader.first();
    setHeaderFromRecord(reader);
    reader.advance();
    AttributeBatch& records = recordBatch<CSchiff>();
    // readTag() and setLoad() add to this same batch while the body is read. It is emptied first,
    // so that no record of an earlier ship gets in, and handed over only after the last record.
    records.clear();
    records.addInteger(roundKey(), turn);
    static ChildQuestion children("SCHIFF");
    readEntityBody(*this, reader, children, effects, [this](CReportReader& r) { readTag(r); });
    takeAttributes(records);
    if (!cargoKnown) load = 0;
}

void CSchiff::setLoad(const CReportReader& reader, int32_t& field, bool inHundredths) {
    // A record that is not numeric changes neither the field nor cargoKnown.
    if (!reader.isNumbers()) return;
    cargoKnown = true;
    if (!inHundredths) {
        field = reader.first();
        return;
    }
    // A "cargo" of 1250 gives a load of 13, while the gathered record keeps 1250.
    field = hundredthsUp(reader.first());
    gatherRecord(reader, recordBatch<CSchiff>());  // scripts see the exact figure
}

void CSchiff::readTag(CReportReader& reader) {
    switch (reader.knownTag()) {
        case KnownTag::Name:
            takeText(reader, name);
            break;
        case KnownTag::Beschr:
            takeText(reader, description);
            break;
        case KnownTag::Typ:
            takeText(reader, type);
            break;
        case KnownTag::Anzahl:
            takeNumber(reader, count);
            break;
        case KnownTag::Schaden:
            takeNumber(reader, damage);
            break;
        case KnownTag::Prozent:
            takeNumber(reader, completion);
            break;
        case KnownTag::Kapitaen:
            takeNumber(reader, captain);
            break;
        case KnownTag::Partei:
            takeNumber(reader, faction);
            break;
        case KnownTag::Kueste:
            takeNumber(reader, coast);
            break;
        case KnownTag::Ladung:
            setLoad(reader, load, false);
            break;
        // "MaxLadung" 50 and "capacity" 5000 both set maxLoad to 50; if a block has both, the
        // later record wins.
        case KnownTag::MaxLadung:
            setLoad(reader, maxLoad, false);
            break;
        case KnownTag::Capacity:
            setLoad(reader, maxLoad, true);
            break;
        case KnownTag::Cargo:
            setLoad(reader, load, true);
            break;
        case KnownTag::Groesse:
        case KnownTag::WahrerTyp:
            // These two have no member of their own and live on only as gathered records.
            gatherRecord(reader, recordBatch<CSchiff>());
            break;
        default:
            storeUnknownTag(reader, "SCHIFF", recordBatch<CSchiff>());
            break;
    }
}

void* CSchiff::operator new(size_t size) {
    return poolOf<CSchiff>().allocate(size);
}

void CSchiff::operator delete(void* slot, size_t size) {
    // Must stay paired with operator new above: a slot goes back to the pool it was taken from.
    poolOf<CSchiff>().release(slot, size);
}

}  // namespace tavelin
