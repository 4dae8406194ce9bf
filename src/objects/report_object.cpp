// REPORT; see report_object.h.
#include "objects/report_object.h"

#include <iterator>
#include <list>
#include <map>
#include <string>

#include "objects/message_object.h"
#include "objects/object_support.h"
#include "objects/partei_object.h"
#include "objects/region_object.h"
#include "objects/table_cursor.h"
#include "report/karte.h"
#include "report/message.h"
#include "report/partei.h"
#include "report/region.h"
#include "report/region_database.h"
#include "report/report.h"
#include "report/report_loader.h"
#include "report/report_set.h"
#include "report/unit_database.h"

namespace tavelin {
namespace {

// The size is tested first, so attrs[0] is read only when it exists. A name with an index or a
// further part does not match: REPORT.Runde[1] goes on to the generic lookup at the end of
// baseReportObject.
bool plainNamed(PathView attrs, std::string_view name) {
    return attrs.size() == 1 && attrs[0].indices.empty() && named(attrs[0], name);
}

// --- the base report ---

CValue baseRegion(CReport& report, PathView attrs, bool forWriting) {
    const std::vector<CRegion*>& order = report.regions().order();
    if (asksSize(attrs)) return count(order.size());
    const PathPart& part = attrs[0];
    if (part.indices.size() != 1)
        return objectError("Objekt REPORT.REGION unterstuetzt nur einen Index");
    int32_t i = 0;
    if (!positionOf(part.indices[0], static_cast<int64_t>(order.size()), true, i))
        return objectError("Index von Objekt REPORT.REGION[] korrupt");
    CRegion* region = order[static_cast<size_t>(i)];
    // Both views are the base report's region, so name, terrain and resources come from this
    // report and not from the database region as with REGION[x,y]. Only a plain name this region
    // does not know is still looked up in the other records, by plainAttribute.
    return resolveRegion(RegionViews{region, region}, attrs.subspan(1), forWriting);
}

// REPORT.PARTEI[i].attr and REPORT.GRUPPE[i].attr over a table by number.
CValue numberedParty(const std::map<int32_t, std::shared_ptr<CPartei>>& table, const char* list,
                     PathView attrs) {
    // The index is a position in the order of the keys, not a party number: with the keys 3, 7 and
    // 12, PARTEI[1] is the party 7.
    const PathPart& part = attrs[0];
    int32_t i = 0;
    if (part.indices.size() != 1 ||
        !positionOf(part.indices[0], static_cast<int64_t>(table.size()), false, i)) {
        // This branch is also reached without any index, so the text for the message may be read
        // from indices[0] only after the test.
        const std::string index = part.indices.empty() ? std::string() : part.indices[0].text();
        return objectError(std::string("Index von REPORT.") + list + "[" + index + "] korrupt");
    }
    const CPartei* party = std::next(table.begin(), i)->second.get();
    // An entry without a party gives a none value, not an error.
    if (!party) return CValue();
    return resolveParteiAttributes(*party, attrs.subspan(1));
}

CValue baseOptions(const CReport& report, PathView attrs) {
    const std::vector<std::string>& options = report.options;
    if (asksSize(attrs)) return count(options.size());
    const PathPart& part = attrs[0];
    if (part.indices.size() != 1)
        return objectError("Objekt REPORT.OPTIONEN unterstuetzt nur einen Index");
    int32_t i = 0;
    if (!positionOf(part.indices[0], static_cast<int64_t>(options.size()), false, i))
        return objectError("Index von Objekt REPORT.OPTIONEN[] korrupt");
    const std::string& option = options[static_cast<size_t>(i)];
    // The first character of an option is its switch and the rest its name: "+Zugvorlage" gives
    // the NAME Zugvorlage and is AKTIV, while any other first character means not active. An empty
    // option needs its own case, because substr(1) on an empty string throws.
    if (attrs.size() == 2 && named(attrs[1], "NAME"))
        return CValue::string(option.empty() ? std::string() : option.substr(1));
    if (attrs.size() == 2 && named(attrs[1], "AKTIV"))
        return existence(!option.empty() && option[0] == '+');
    return objectError("Unbekanntes Subattribut von REPORT.OPTIONEN[]");
}

CValue baseMessage(const CReport& report, PathView attrs) {
    static const char* const kMissing = "Index von REPORT.MESSAGE[] korrupt";
    // The same choice as the economy's: a report without message blocks of
    // its own has its plain texts, whatever pseudo messages it got.
    const bool blocks = report.hasMessageBlocks();
    if (asksSize(attrs)) return count(blocks ? report.messages.size() : report.textMessages.size());
    const PathPart& part = attrs[0];
    if (part.indices.size() != 1)
        return objectError("Objekt REPORT.MESSAGE unterstuetzt nur einen Index");
    PathView sub = attrs.subspan(1);
    int32_t i = 0;
    if (blocks) {
        const CMessage* message = nullptr;
        // A refused position leaves message null, and resolveMessage receives the error text for
        // that case. The branch for plain texts below has to make this distinction itself.
        if (positionOf(part.indices[0], static_cast<int64_t>(report.messages.size()), false, i))
            message = report.messages[static_cast<size_t>(i)].get();
        return resolveMessage(message, sub, kMissing);
    }
    // Asking whether a text exists beyond the end of the list answers no; asking for an attribute
    // of it is an error.
    if (!positionOf(part.indices[0], static_cast<int64_t>(report.textMessages.size()), false, i))
        return sub.empty() ? existence(false) : objectError(kMissing);
    const std::string& text = report.textMessages[static_cast<size_t>(i)].text;
    if (sub.empty()) return existence(!text.empty());
    // A plain text has no fields apart from its wording, so every other attribute answers 0.
    if (named(sub[0], "rendered")) return CValue::string(text);
    return CValue::integer(0);
}

CValue baseReportObject(PathView attrs, bool forWriting) {
    CReport* report = baseReport();
    if (!report) return objectError("Objekt REPORT ausserhalb des gueltigen Kontextes benutzt");
    // The bare REPORT is an error, whereas REPORT[dr] without attributes is an existence test.
    if (attrs.empty()) return objectError(kNoAttribute);
    const PathPart& a = attrs[0];
    if (named(a, "REGION")) return baseRegion(*report, attrs, forWriting);
    // The name serves three forms: PARTEI.size counts the factions, PARTEI[i].x reads one of them,
    // and the bare PARTEI falls through to the plain name below, which gives the report's own
    // faction number as text. PARTEI[i] without a sub-attribute goes on to the generic lookup.
    if (named(a, "PARTEI")) {
        if (asksSize(attrs)) return count(report->factions.size());
        if (!a.indices.empty() && attrs.size() > 1)
            return numberedParty(report->factions, "PARTEI", attrs);
    }
    // The groups come from the table of globalGroups() and not from the base report, unlike the
    // factions above.
    if (named(a, "GRUPPE")) {
        if (asksSize(attrs)) return count(globalGroups().size());
        if (!a.indices.empty() && attrs.size() > 1)
            return numberedParty(globalGroups(), "GRUPPE", attrs);
    }
    if (named(a, "OPTIONEN") && (asksSize(attrs) || !a.indices.empty()))
        return baseOptions(*report, attrs);
    // This name does not fall through: without an index and without .size, baseMessage answers
    // with an error.
    if (named(a, "MESSAGE")) return baseMessage(*report, attrs);
    if (plainNamed(attrs, "Runde")) return CValue::integer(report->turn);
    if (plainNamed(attrs, "Partei"))
        return CValue::string(numberText(report->factionNumber, report->factionBase));
    if (plainNamed(attrs, "Rekrutierungskosten")) return CValue::integer(report->recruitingCost);
    if (plainNamed(attrs, "Personen")) return CValue::integer(report->persons);
    if (plainNamed(attrs, "Spiel")) return CValue::string(report->gameName);
    // Reached by every name or form not taken above; what the report does not have answers 0.
    return genericLookup(report, attrs, CValue::integer(0));
}

// --- REPORT[dr]: what the reports of an earlier turn knew ---

// One kept place per turn, so that walks of two turns side by side (this
// turn's region i against last turn's) both step instead of restarting.
std::map<int32_t, TableCursor<RegionTable>>& turnCursors() {
    // The key is the age, not the turn number. The cursors are static and keep their places
    // between script calls until resetReportCursors drops them.
    static std::map<int32_t, TableCursor<RegionTable>> cursors;
    return cursors;
}

using MessageList = std::list<CMessage*>;

TableCursor<MessageList>& messageCursor() {
    // One cursor serves the message lists of all turns, unlike the regions, which have one for
    // each age.
    static TableCursor<MessageList> cursor;
    return cursor;
}

const RegionTable* regionsOfAge(int32_t age) {
    auto found = regionsByAge().find(age);
    return found == regionsByAge().end() ? nullptr : &found->second;
}

CValue turnRegion(const RegionTable* regions, int32_t age, PathView attrs, bool forWriting) {
    // An age without a table counts as one with no regions: .size gives 0 and no position is
    // valid.
    const size_t size = regions ? regions->size() : 0;
    if (asksSize(attrs)) return count(size);
    const PathPart& part = attrs[0];
    const auto& indices = part.indices;
    PathView sub = attrs.subspan(1);
    if (indices.size() == 1) {
        int32_t i = 0;
        if (!positionOf(indices[0], static_cast<int64_t>(size), true, i))
            return objectError("Index in REPORT[dr].REGION[idx] korrupt");
        // The position check has already shown that regions is not null, since a missing table has
        // size 0. Because the cursor is fetched after that check, a refused index creates none for
        // its age.
        CRegion* region = turnCursors()[age].at(*regions, i)->second.best();
        return resolveRegion(RegionViews{region, region}, sub, forWriting);
    }
    if (indices.size() != 2 && indices.size() != 3)
        return objectError("Objekt REPORT[dr].REGION[x,y[,z]] braucht zwei oder drei Indizes");
    // Coordinates that are not in the table leave region null. resolveRegion then answers the
    // existence test with no and an attribute with its context error, so no separate check is
    // needed here.
    const Coordinates at{indices[0].intPart(), indices[1].intPart(),
                         indices.size() == 3 ? indices[2].intPart() : 0};
    CRegion* region = nullptr;
    if (regions) {
        auto found = regions->find(at);
        if (found != regions->end()) region = found->second.best();
    }
    return resolveRegion(RegionViews{region, region}, sub, forWriting);
}

CValue turnUnit(int32_t age, PathView attrs, bool forWriting) {
    const PathPart& part = attrs[0];
    if (part.indices.size() != 1) return objectError("Objekt REPORT[dr].UNIT[enr] braucht einen Index");
    const int32_t number = numberFromIndex(part.indices[0], scriptUnitBase());
    ObjectScope scope;
    // Set before the search, so it also holds when the age or the number is not found and both
    // unit pointers keep their defaults.
    scope.unitChosen = true;
    auto table = unitsByAge().find(age);
    if (table != unitsByAge().end()) {
        auto unit = table->second.find(number);
        // Both views get the same unit of that age, so none of its data is mixed with that of
        // another turn.
        if (unit != table->second.end()) scope.reportUnit = scope.databaseUnit = unit->second;
    }
    // The whole path is passed on, with UNIT[enr] still in front, because resolveObject needs the
    // name to choose the object.
    return resolveObject(attrs, scope, forWriting);
}

CValue turnMessage(int32_t turn, PathView attrs) {
    auto found = messagesByTurn().find(turn);
    const MessageList* messages = found == messagesByTurn().end() ? nullptr : &found->second;
    const size_t size = messages ? messages->size() : 0;
    if (asksSize(attrs)) return count(size);
    const PathPart& part = attrs[0];
    if (part.indices.size() != 1)
        return objectError("Objekt REPORT.MESSAGE unterstuetzt nur einen Index");
    const CReport* report = baseReport();
    // With a base report that has no messages, every index answers none, even if the asked turn
    // has some. The size was already answered above and is not affected.
    if (report && report->messages.empty()) return CValue();
    int32_t i = 0;
    const CMessage* message = nullptr;
    if (positionOf(part.indices[0], static_cast<int64_t>(size), false, i))
        message = *messageCursor().at(*messages, i);
    return resolveMessage(message, attrs.subspan(1), "Index von REPORT.MESSAGE[] korrupt");
}

CValue turnReportObject(const CValue& index, PathView attrs, bool forWriting) {
    const int32_t dr = index.intPart();
    // dr counts back from the newest turn, so it is normally 0 or negative. REPORT[-1] asks the
    // regions and units for the age 1, but messages are keyed by turn: with 500 as the newest
    // turn, newestTurn() + dr gives 499.
    const int32_t age = -dr;
    const RegionTable* regions = regionsOfAge(age);
    if (attrs.empty()) return existence(regions && !regions->empty());
    const PathPart& a = attrs[0];
    if (named(a, "REGION")) return turnRegion(regions, age, attrs, forWriting);
    if (named(a, "UNIT") || named(a, "EINHEIT")) return turnUnit(age, attrs, forWriting);
    if (named(a, "MESSAGE")) return turnMessage(newestTurn() + dr, attrs);
    // There is no single report behind REPORT[dr] to search, so an unknown name is an error here
    // and not 0 as in the base report.
    return objectError("Unbekanntes Subattribut oder Subobjekt fuer REPORT[dr]");
}

}  // namespace

// path[0] is REPORT itself with its index. Any index, even 0, leads to the tables by age and turn;
// only REPORT without one reads the base report.
CValue reportObject(PathView path, const ObjectScope&, bool forWriting) {
    const auto& indices = path[0].indices;
    if (indices.size() > 1) return objectError("Objekt REPORT unterstuetzt nur einen Index");
    if (indices.size() == 1) return turnReportObject(indices[0], path.subspan(1), forWriting);
    return baseReportObject(path.subspan(1), forWriting);
}

// Drops the places of both kinds of cursor. The region cursors are removed together with their
// ages and are created anew by the next lookup in turnRegion.
void resetReportCursors() {
    turnCursors().clear();
    messageCursor().reset();
}

}  // namespace tavelin
