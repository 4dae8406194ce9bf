// Reading units and their weight; see einheit.h.
#include "report/einheit.h"

#include "block/entity_pool.h"
#include "block/report_reader.h"
#include "output/settings.h"
#include "report/entity_reading.h"
#include "report/kampfzauber.h"
#include "report/karte.h"
#include "report/message.h"
#include "report/region.h"
#include "report/report.h"
#include "report/talent_sorter.h"
#include "rules/rule_tables.h"
#include "text/names.h"

namespace tavelin {

// A large report holds units by the hundred thousand: keep the record free
// of padding.
static_assert(sizeof(void*) != 8 || sizeof(CEinheit) <= 304, "CEinheit grew beyond 304 bytes");

namespace {

constexpr std::string_view kItemsHeader = "GEGENSTAENDE";
constexpr std::string_view kItemsHeaderUmlaut = "GEGENST\xC4NDE";
constexpr std::string_view kSpellsHeader = "SPRUECHE";
constexpr std::string_view kSpellsHeaderUmlaut =
    "SPR\xDC"
    "CHE";

// Does the unit belong to the faction whose report it was read from? A
// report without an authorised faction (-1) owns no unit.
bool ownedByReportFaction(int32_t faction, const CRegion* region) {
    const CReport* report = region ? region->report() : nullptr;
    return report && faction > 0 && faction == report->factionNumber;
}

// namesEqual(name, "Silber"), remembered by name: item lists ask it for
// every line, and the names are few. An interned name is one text for the
// whole run, so its address identifies it; a small table by address keeps
// the answers of the names met (a name whose slot is taken is asked again).
bool isSilver(const InternedName& name) {
    struct Answer {
        const char* text = nullptr;
        bool silver = false;
    };
    static Answer answers[64];
    if (name.empty()) return false;
    const char* text = name.data();
    Answer& slot = answers[(reinterpret_cast<uintptr_t>(text) >> 4) & 63];
    if (slot.text != text) slot = {text, namesEqual(name.str(), "Silber")};
    return slot.silver;
}

}  // namespace

CEinheit::CEinheit(CReportReader& reader, CRegion& home)
    : CBlockBase(identityOf<CEinheit>("CEinheit", "EINHEIT")) {
    region = &home;
    number = reader.first();
    setHeaderFromRecord(reader);
    reader.advance();
    AttributeBatch& records = recordBatch<CEinheit>();
    records.clear();
    while (!reader.atEnd()) {
        if (!reader.isHeader()) {
            readTag(reader);
            reader.advance();
        } else if (!readChild(reader)) {
            break;
        }
    }
    takeAttributes(records);
    if (orders.get().items().empty() && !defaultOrder.empty()) {
        orders.edit().append(CValue(defaultOrder.get()));
        orderLines.push_back(0);  // not from a line of its own
    }
    if (ownedByReportFaction(faction, region)) region->hasOwnUnits = true;
    sortTalents(skills);
}

CEinheit::~CEinheit() = default;

void* CEinheit::operator new(size_t size) {
    return poolOf<CEinheit>().allocate(size);
}

void CEinheit::operator delete(void* slot, size_t size) {
    poolOf<CEinheit>().release(slot, size);
}

void CEinheit::readTag(CReportReader& reader) {
    switch (reader.knownTag()) {
        case KnownTag::Alias:
            takeNumber(reader, alias);
            break;
        case KnownTag::Anzahl:
            takeNumber(reader, persons);
            break;
        case KnownTag::Anderepartei:
        case KnownTag::Verkleidung:
            takeNumber(reader, otherFaction);
            break;
        case KnownTag::Aura:
            takeNumber(reader, aura);
            break;
        case KnownTag::Auramax:
            takeNumber(reader, maxAura);
            break;
        case KnownTag::Belagert:
            takeNumber(reader, besieging);
            break;
        case KnownTag::Bewacht:
            takeNumber(reader, guarding);
            break;
        case KnownTag::Beschr:
            takeText(reader, description);
            break;
        case KnownTag::Burg:
            takeNumber(reader, building);
            break;
        case KnownTag::Default:
            takeText(reader, defaultOrder);
            break;
        case KnownTag::Gruppe:
            takeNumber(reader, group);
            break;
        case KnownTag::Hp:
            takeText(reader, hitPoints);
            break;
        case KnownTag::Hunger:
            takeNumber(reader, hunger);
            break;
        case KnownTag::Kampfstatus:
            takeNumber(reader, combatStatus);
            break;
        case KnownTag::Name:
            takeText(reader, name);
            break;
        case KnownTag::Partei:
            takeNumber(reader, faction);
            break;
        case KnownTag::Parteitarnung:
            takeNumber(reader, factionHidden);
            break;
        case KnownTag::Privat:
            takeText(reader, privateDescription);
            break;
        case KnownTag::Schiff:
            takeNumber(reader, ship);
            break;
        case KnownTag::Silber:
            takeNumber(reader, silver);
            break;
        case KnownTag::Tarnung:
            takeNumber(reader, stealth);
            break;
        case KnownTag::Temp:
            takeNumber(reader, tempNumber);
            break;
        case KnownTag::Typ:
            takeText(reader, race);
            break;
        case KnownTag::WahrerTyp:
            takeText(reader, trueRace);
            break;
        case KnownTag::Verraeter:
            takeNumber(reader, traitor);
            break;
        case KnownTag::EjcOrdersConfirmed:
        case KnownTag::Folgt:
        case KnownTag::Hero:
        case KnownTag::Typprefix:
        case KnownTag::Unaided:
        case KnownTag::Weight:
            gatherRecord(reader, recordBatch<CEinheit>());
            break;
        case KnownTag::Kapazitaet:
        case KnownTag::Ladung:
        case KnownTag::Parteiname:
            break;
        default:
            storeUnknownTag(reader, "EINHEIT", recordBatch<CEinheit>());
            break;
    }
}

bool CEinheit::readChild(CReportReader& reader) {
    const std::string_view header = reader.name();
    if (header == "COMMANDS") {
        readOrders(reader);
    } else if (header == "TALENTE") {
        readSkills(reader);
    } else if (header == kItemsHeader || header == kItemsHeaderUmlaut) {
        readItems(reader);
    } else if (header == kSpellsHeader || header == kSpellsHeaderUmlaut) {
        readSpells(reader);
    } else if (header == "EINHEITSBOTSCHAFTEN") {
        readStringList(reader, unitMessages.edit());
    } else if (header == "EFFECTS") {
        readStringList(reader, effects.edit());
    } else if (header == "KAMPFZAUBER") {
        combatSpells.push_back(std::make_shared<CKampfzauber>(reader));
    } else {
        static ChildQuestion children("EINHEIT");
        return readGenericChild(*this, reader, children);
    }
    return true;
}

// Moves the gathered orders into the unit's list, in room of the exact size.
void CEinheit::takeOrders(std::vector<CValue>& read) {
    if (read.empty()) return;
    CValArray& list = orders.edit();
    list.mutableItems()->reserve(list.items().size() + read.size());
    for (CValue& order : read) list.append(std::move(order));
    read.clear();
}

void CEinheit::readOrders(CReportReader& reader) {
    const bool fullComments = on(Switch::PersistentComments);
    std::vector<int32_t>& lines = scratchList<int32_t>();
    std::vector<CValue>& read = scratchList<CValue>();
    // Orders are gathered and moved over at the end, in one block of the
    // exact size: read once, kept for the run. An append that reaches the
    // container limit (-cl) warns, though, and the warning must come where
    // it always came, among the lines read: before the list could reach the
    // limit, the gathered orders go in and the rest are appended directly.
    const int64_t limit = settings().containerLimit;
    bool gathering = true;
    readStrings(reader, [&](const CReportReader& r) {
        const std::string_view order = r.name();
        if (gathering && static_cast<int64_t>(orders.get().items().size() + read.size()) + 1 >= limit) {
            takeOrders(read);
            gathering = false;
        }
        if (gathering) {
            read.emplace_back(order);
        } else {
            orders.edit().append(CValue(order));
        }
        lines.push_back(r.lineNumber());
        if (fullComments && isCommentOrder(order)) comments.edit().append(CValue(order));
    });
    takeOrders(read);
    appendList(orderLines, lines);
}

void CEinheit::readSkills(CReportReader& reader) {
    std::vector<CTalent>& read = scratchList<CTalent>();
    reader.advance();
    while (!reader.atEnd() && reader.isNumbers()) {
        read.push_back(
            CTalent{InternedName(reader.tag()), reader.first(), reader.second(), reader.third()});
        reader.advance();
    }
    appendList(skills, read);
}

void CEinheit::readItems(CReportReader& reader) {
    std::vector<Item>& read = scratchList<Item>();
    reader.advance();
    while (!reader.atEnd() && reader.isNumbers()) {
        const InternedName name(reader.tag());
        // The unit's own "Silber" line wins over the item.
        if (silver == 0 && isSilver(name)) silver = reader.first();
        read.emplace_back(name, reader.first());
        reader.advance();
    }
    appendList(items, read);
}

void CEinheit::readSpells(CReportReader& reader) {
    reader.advance();
    while (!reader.atEnd() && !reader.isHeader()) {
        spells.push_back(reader.isString() ? std::string(reader.name()) : std::string());
        reader.advance();
    }
}

const std::string& CEinheit::effectiveRace() const {
    return trueRace.empty() ? race.str() : trueRace.str();
}

double CEinheit::personWeight() const {
    const double weight = raceRule(effectiveRace()).weight();
    if (weight >= 0.001) return weight;
    return effectiveRace() == "Trolle" ? 20.0 : 10.0;
}

double CEinheit::personCapacity() const {
    const double capacity = raceRule(effectiveRace()).capacity();
    if (capacity >= 0.001) return capacity;
    return effectiveRace() == "Trolle" ? 10.8 : 5.4;
}

double CEinheit::weight() const {
    double total = personWeight() * persons;
    for (const Item& item : items) {
        if (isSilver(item.first)) continue;
        total += item.second * itemRule(item.first).weight();
    }
    return total + silver * itemRule("Silber").weight();
}

bool isCommentOrder(std::string_view order) {
    const size_t at = order.find_first_not_of(" \t");
    return at != std::string_view::npos && order[at] == '/';
}

int64_t CEinheit::informationScore(int32_t currentTurn) const {
    int64_t score = region ? (static_cast<int64_t>(region->infoTurn) - currentTurn) * 100 : 0;
    if (ownedByReportFaction(faction, region)) return score + 10;
    if (!skills.empty()) return score + 2;
    return faction >= 0 ? score + 1 : score;
}

}  // namespace tavelin
