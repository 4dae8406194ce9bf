// Reading buildings; see bauwerk.h.
#include "report/bauwerk.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "block/entity_pool.h"
#include "block/lasting.h"
#include "block/report_reader.h"
#include "report/entity_reading.h"
#include "rules/building_info.h"
#include "rules/building_type_text.h"
#include "rules/rule_tables.h"

namespace tavelin {
namespace {

// The upkeep a building rule gives, remembered by rule record: the rule
// answers through the generic path lookup ("unterhalt.silber"), which
// parses the path each time, and a report's buildings are of a handful of
// types. Rule records do not change once their table holds them. Each
// entry keeps its record alive, so that the address it is found by cannot
// come back as another record's after a table is dropped.
int ruleUpkeep(const std::shared_ptr<CBuildingInfo>& rule) {
    struct Known {
        std::shared_ptr<CBuildingInfo> rule;
        int upkeep = 0;
    };
    static Lasting<std::array<Known, 16>> known;
    Known& slot = known.get()[(reinterpret_cast<uintptr_t>(rule.get()) >> 4) & 15];
    if (slot.rule != rule) slot = {rule, rule->upkeepSilver()};
    return slot.upkeep;
}

}  // namespace

CBauwerk::CBauwerk(CReportReader& reader, int32_t turn)
    : CBlockBase(identityOf<CBauwerk>("CBauwerk", "BURG")) {
    number = reader.first();
    setHeaderFromRecord(reader);
    reader.advance();
    AttributeBatch& records = recordBatch<CBauwerk>();
    records.clear();
    records.addInteger(roundKey(), turn);
    static ChildQuestion children("BURG");
    readEntityBody(*this, reader, children, effects, [this](CReportReader& r) { readTag(r); });
    takeAttributes(records);
    if (upkeep == 0) takeUpkeepFromRule();
}

void CBauwerk::readTag(CReportReader& reader) {
    switch (reader.knownTag()) {
        case KnownTag::Typ:
            takeText(reader, type);
            break;
        case KnownTag::Name:
            takeText(reader, name);
            break;
        case KnownTag::Beschr:
            takeText(reader, description);
            break;
        case KnownTag::Groesse:
            takeNumber(reader, size);
            break;
        case KnownTag::Besitzer:
            takeNumber(reader, owner);
            break;
        case KnownTag::Partei:
            takeNumber(reader, faction);
            break;
        case KnownTag::Belagerer:
            takeNumber(reader, besieger);
            break;
        case KnownTag::Unterhalt:
            takeNumber(reader, upkeep);
            break;
        case KnownTag::WahrerTyp:
            gatherRecord(reader, recordBatch<CBauwerk>());
            break;
        default:
            storeUnknownTag(reader, "BURG", recordBatch<CBauwerk>());
            break;
    }
}

void CBauwerk::takeUpkeepFromRule() {
    // A negative rule value is an upkeep per size point.
    const int perBuilding = ruleUpkeep(buildingRule(type));
    const int64_t value = perBuilding < 0 ? -static_cast<int64_t>(perBuilding) * size : perBuilding;
    upkeep = static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

std::string CBauwerk::typeText() const {
    return buildingTypeText(type, size);
}

void* CBauwerk::operator new(size_t size) {
    return poolOf<CBauwerk>().allocate(size);
}

void CBauwerk::operator delete(void* slot, size_t size) {
    poolOf<CBauwerk>().release(slot, size);
}

}  // namespace tavelin
