// REGION; see region_object.h.
//
// The attributes are two tables tried top to bottom, as scripts expect: the
// lists of the region first (each with its .size and [i] forms), then any
// other path with index or sub-attribute by the generic lookup, then the
// plain names. A list row answers or passes: a list named without index and
// not asked for its size falls through to the later rows, like any other
// name.
#include "objects/region_object.h"

#include <optional>
#include <string>

#include "objects/grenze_object.h"
#include "objects/item_pool.h"
#include "objects/message_object.h"
#include "objects/object_support.h"
#include "objects/region_attributes.h"
#include "objects/region_economy.h"
#include "objects/script_context.h"
#include "report/bauwerk.h"
#include "report/einheit.h"
#include "report/grenze.h"
#include "report/karte.h"
#include "report/message.h"
#include "report/region.h"
#include "report/region_database.h"
#include "report/report.h"
#include "report/report_loader.h"
#include "report/resource.h"
#include "report/schiff.h"
#include "text/names.h"

namespace tavelin {
namespace {

// The faction whose units make the pool and the person count: the base
// report's, or the region's own report's outside a template.
int32_t ownFaction(const CRegion& region) {
    if (const CReport* report = baseReport()) return report->factionNumber;
    const CReport* report = region.report();
    return report ? report->factionNumber : -1;
}

// Picks the report in the same order as ownFaction, so that poolAttribute pairs a report with that
// report's own faction number. The two must change together, or the pool would be asked for a
// faction of a different report. Null when neither report exists.
CReport* poolReport(const CRegion& region) {
    CReport* report = baseReport();
    return report ? report : region.report();
}

// The member pointer chooses what is added up: &CEinheit::silver for silver, &CEinheit::persons
// for persons. The sum is 64 bits wide because many int32_t values can add up past the 32-bit
// range; callers bring it back with clampedInteger. A region without units of the faction gives 0.
int64_t ownSum(const CRegion& region, int32_t CEinheit::*field) {
    const int32_t faction = ownFaction(region);
    int64_t sum = 0;
    for (const auto& unit : region.unitList)
        if (unit->faction == faction) sum += (*unit).*field;
    return sum;
}

// A script integer is made from an int32_t, so a value outside that range is held at the nearer
// limit before the cast: 3000000000 becomes 2147483647 instead of turning negative.
CValue clampedInteger(int64_t value) {
    if (value > INT32_MAX) value = INT32_MAX;
    if (value < INT32_MIN) value = INT32_MIN;
    return CValue::integer(static_cast<int32_t>(value));
}

// UNIT[i], BUILDING[i] and SHIP[i] of a region: the entity under its number,
// resolved by the object of that name with the rest of the path.
CValue resolveListed(const PathPart& part, std::string number, PathView sub, CRegion& region,
                     bool forWriting) {
    // Builds the path a script would have written to name the entity directly: if the first unit
    // has the number text "abc", REGION.UNIT[0].Name becomes UNIT[abc].Name. The name is kept as
    // the script wrote it, so EINHEIT goes on as EINHEIT.
    ObjectPath path;
    path.reserve(sub.size() + 1);
    path.push_back(PathPart{part.name, {CValue::string(std::move(number))}});
    path.insert(path.end(), sub.begin(), sub.end());
    ObjectScope scope;
    scope.listRegion = &region;
    return resolveObject(path, scope, forWriting);
}

// What a list row gives: an answer, or nothing when the form is not the
// list's (the search then goes on).
using Answer = std::optional<CValue>;

// The n-th entry of an entity list, or the list's errors.
template <typename List, typename Number>
Answer listedEntity(const List& list, PathView attrs, bool integerOnly, const char* object,
                    CRegion& region, Number numberOf, bool forWriting) {
    // The size form has to be tested before the empty-index test below, because .size comes
    // without an index and would otherwise be passed on as not belonging to this list.
    if (asksSize(attrs)) return count(list.size());
    const PathPart& part = attrs[0];
    if (part.indices.empty()) return std::nullopt;
    const std::string name(object);
    if (part.indices.size() != 1)
        return objectError("Objekt REGION." + name + " unterstuetzt nur einen Index");
    int32_t i = 0;
    // The position in i may be used only after positionOf has accepted it against the list's size.
    // integerOnly is the caller's choice: units ask for true, buildings and ships for false.
    if (!positionOf(part.indices[0], static_cast<int64_t>(list.size()), integerOnly, i))
        return objectError("Index von Objekt REGION." + name + "[] korrupt");
    // The list entry serves only to supply its number text. resolveObject then finds the entity
    // again from that text, so numberOf must write it in the base in which the object of that name
    // reads it.
    return resolveListed(part, numberOf(*list[static_cast<size_t>(i)]), attrs.subspan(1), region,
                         forWriting);
}

// REGIONSBOTSCHAFTEN, REGIONSEREIGNISSE: list blocks of the region block.
const CBlockBase* listBlock(const CRegion& region, const char* type) {
    return region.findSubBlock(type, CValue::integer(0)).block.get();
}

// Treats the attributes of the block as the lines of a list, line i being stored under the key
// "@i": REGIONSBOTSCHAFTEN[2] reads the attribute "@2".
Answer messageList(const CRegion& d, const char* type, PathView attrs) {
    const CBlockBase* block = listBlock(d, type);
    // A missing block counts as a list of 0 lines, so .size answers 0 rather than an error.
    const int64_t lines = block ? static_cast<int64_t>(block->attributeCount()) : 0;
    if (asksSize(attrs)) return count(static_cast<size_t>(lines));
    const PathPart& part = attrs[0];
    if (part.indices.empty()) return std::nullopt;
    int32_t i = 0;
    // A line is a plain value, so a further part after the index is as wrong as a second index.
    if (part.indices.size() != 1 || attrs.size() > 1 ||
        !positionOf(part.indices[0], lines, false, i))
        return objectError("Falsche Indizierung in 'region." + part.name + "[idx]'");
    // block is used without a null test here. That holds because a missing block has 0 lines,
    // which leaves no position for positionOf to accept.
    AttributeView line = block->findAttribute("@" + std::to_string(i));
    return line ? *line : CValue::integer(0);
}

// Accepts a resource by name or by position. An unknown name answers 0, so a script can ask for a
// resource that the region may lack, while a position outside the list is an error.
CValue resourceAttribute(const CRegion& d, PathView attrs) {
    static const char* const kBadIndex = "Falsche Indizierung in 'region.resource[idx]'";
    const PathPart& part = attrs[0];
    if (part.indices.size() != 1) return objectError(kBadIndex);
    const CValue& index = part.indices[0];
    const CResource* resource = nullptr;
    if (index.isString()) {
        // The script's text is brought into the form of compactKey first, so the keys of the
        // resources map must be kept in that same form.
        auto found = d.resources.find(compactKey(index.str()));
        if (found == d.resources.end()) return CValue::integer(0);
        resource = found->second;
    } else {
        int32_t i = 0;
        if (!positionOf(index, static_cast<int64_t>(d.resourceList.size()), true, i))
            return objectError(kBadIndex);
        resource = d.resourceList[static_cast<size_t>(i)].get();
    }
    // Both the map and the list hold pointers, so a null entry is handed on as a null block
    // instead of being dereferenced.
    return genericLookup(resource ? &resource->block() : nullptr, attrs.subspan(1),
                         CValue::integer(0));
}

// The sub-attribute has two meanings. Without an index it is an item name, as in POOL.Holz, apart
// from the special names Silber and Size; with an index it is a field of that entry, name or
// anzahl. Parts after the second are not looked at.
CValue poolAttribute(const CRegion& r, PathView attrs) {
    const PathPart& part = attrs[0];
    if (attrs.size() < 2) return objectError("Attribut POOL ohne Subattribute benutzt");
    const PathPart& sub = attrs[1];
    CReport* report = poolReport(r);
    // Stands in when there is no report. It is static so that the reference below has an object
    // that stays alive; its size of 0 leaves no valid index.
    static const ItemPool kEmpty;
    const ItemPool& pool = report ? itemPool(*report, ownFaction(r), r) : kEmpty;
    if (part.indices.empty()) {
        // Silver is summed from the units' silver field and not taken from the pool. Testing
        // Silber and Size first means that a pool item with either name cannot be reached by name.
        if (named(sub, "Silber")) return clampedInteger(ownSum(r, &CEinheit::silver));
        if (named(sub, "Size")) return count(pool.size());
        return CValue::integer(poolAmount(pool, sub.name));
    }
    int32_t i = 0;
    if (part.indices.size() != 1 ||
        !positionOf(part.indices[0], static_cast<int64_t>(pool.size()), false, i))
        return objectError("Index auf REGION.POOL[] korrupt");
    // Positions follow the iteration order of the pool. The check above keeps i below the size, so
    // the iterator stays in front of end().
    auto entry = std::next(pool.begin(), i);
    if (named(sub, "name")) return CValue::string(entry->first);
    if (named(sub, "anzahl")) return CValue::integer(entry->second);
    return objectError("Unbekanntes Subattribut von REGION.POOL[]");
}

// Prices are read by name or by position. If the first entry is Balsam at 4, PREISE.Balsam and
// PREISE[0].Silber both give 4, and PREISE[0].Name gives Balsam.
CValue pricesAttribute(const CRegion& r, PathView attrs) {
    if (asksSize(attrs)) return count(r.prices.size());
    if (attrs.size() < 2) return objectError("Attribut PREISE ohne Subattribute benutzt");
    const PathPart& part = attrs[0];
    const PathPart& sub = attrs[1];
    if (part.indices.empty()) {
        // The names are compared one after the other with namesEqual and the first match wins. A
        // ware that is not listed answers 0, which a script cannot tell from a listed price of 0.
        for (const auto& [name, price] : r.prices)
            if (namesEqual(name, sub.name)) return CValue::integer(price);
        return CValue::integer(0);
    }
    int32_t i = 0;
    if (part.indices.size() != 1 ||
        !positionOf(part.indices[0], static_cast<int64_t>(r.prices.size()), false, i))
        return objectError("Index von Objekt REGION.PREISE[] korrupt");
    const auto& [name, price] = r.prices[static_cast<size_t>(i)];
    if (named(sub, "Silber")) return CValue::integer(price);
    if (named(sub, "Name")) return CValue::string(name);
    return objectError("Unbekanntes Subattribut fuer REGION.PREISE[]");
}

CValue messageAttribute(const CRegion& r, PathView attrs) {
    if (asksSize(attrs)) return count(r.messages.size());
    const PathPart& part = attrs[0];
    if (part.indices.size() != 1)
        return objectError("Objekt REGION.MESSAGE unterstuetzt nur einen Index");
    // A bad position is no error at this point: message stays null, and resolveMessage gets the
    // error text together with the rest of the path to settle the answer.
    int32_t i = 0;
    const CMessage* message = nullptr;
    if (positionOf(part.indices[0], static_cast<int64_t>(r.messages.size()), false, i))
        message = r.messages[static_cast<size_t>(i)].get();
    return resolveMessage(message, attrs.subspan(1), "Index von REGION.MESSAGE[] korrupt");
}

// A plain name: the region attribute of the database region, else of any
// other record of the coordinates that knows it.
CValue plainAttribute(const CRegion& d, std::string_view name) {
    // Only a none value sends the search on. A 0 or an empty text from the database region is an
    // answer and hides what other records hold.
    CValue value = regionAttribute(d, name);
    if (!value.isNone()) return value;
    auto records = regionDatabase().find(d.coordinates());
    if (records != regionDatabase().end()) {
        // The records are asked in their stored order, and the first one that knows the name
        // answers.
        for (const RegionRecord& record : records->second) {
            value = regionAttribute(*record.region, name);
            if (!value.isNone()) return value;
        }
    }
    return CValue::integer(0);
}

// Turns the bool and output parameter of textListAttribute into an Answer: false becomes the empty
// answer that lets resolveRegion try the later rows.
Answer textList(const std::vector<std::string>& list, PathView attrs, const char* indexError) {
    CValue result;
    if (textListAttribute(list, attrs, indexError, result)) return result;
    return std::nullopt;
}

// One question to the region: the report's view, the database's view, the
// attribute path.
struct Query {
    // Not const, because the unit, building and ship rows put it into an ObjectScope as the region
    // of the list.
    CRegion& r;
    const CRegion& d;
    // Must not be empty, since the rows read attrs[0] unchecked. resolveRegion answers the empty
    // path before it builds a Query.
    PathView attrs;
    // Matters only to the unit, building and ship rows, which pass it to resolveObject.
    bool forWriting;
};

// A border is handed to resolveGrenze as an object, without the detour over a number that
// listedEntity takes for units, buildings and ships.
Answer borders(const Query& q) {
    if (asksSize(q.attrs)) return count(q.r.borderList.size());
    const PathPart& a = q.attrs[0];
    if (a.indices.empty()) return std::nullopt;
    if (a.indices.size() != 1)
        return objectError("Objekt REGION.GRENZE unterstuetzt nur einen Index");
    int32_t i = 0;
    if (!positionOf(a.indices[0], static_cast<int64_t>(q.r.borderList.size()), true, i))
        return objectError("Index von Objekt REGION.GRENZE[] korrupt");
    return resolveGrenze(q.r.borderList[static_cast<size_t>(i)].get(), q.attrs.subspan(1));
}

Answer resources(const Query& q) {
    if (asksSize(q.attrs)) return count(q.d.resourceList.size());
    // The bare name has to pass here, because resourceAttribute would refuse it with its index
    // error.
    if (q.attrs[0].indices.empty()) return std::nullopt;
    return resourceAttribute(q.d, q.attrs);
}

// Answers only the bare name. Einheiten with an index or a further part passes and ends at the
// generic lookup.
Answer unitCount(const Query& q) {
    if (q.attrs.size() != 1 || !q.attrs[0].indices.empty()) return std::nullopt;
    return count(q.r.unitList.size());
}

// Unit numbers are written in scriptUnitBase(), the base in which turnUnit of REPORT[dr] reads a
// unit index as well.
Answer units(const Query& q) {
    return listedEntity(
        q.r.unitList, q.attrs, true, "UNIT", q.r,
        [](const CEinheit& u) { return numberText(u.number, scriptUnitBase()); }, q.forWriting);
}

Answer buildings(const Query& q) {
    return listedEntity(
        q.r.buildingList, q.attrs, false, "BUILDING", q.r,
        [](const CBauwerk& b) { return numberText(b.number, buildingBase()); }, q.forWriting);
}

// Ship numbers use buildingBase(), like the buildings, and not the base of the units.
Answer ships(const Query& q) {
    return listedEntity(
        q.r.shipList, q.attrs, false, "SHIP", q.r,
        [](const CSchiff& s) { return numberText(s.number, buildingBase()); }, q.forWriting);
}

Answer messages(const Query& q) {
    // Without messages the row passes before any index is checked, so REGION.MESSAGE[0] then goes
    // to the generic lookup with 0 as its default instead of giving the index error.
    if (q.r.messages.empty()) return std::nullopt;
    return messageAttribute(q.r, q.attrs);
}

// The rows with lists and sub-attributes, in the order in which names win.
struct ListRow {
    const char* name;
    const char* alias;  // a second name of the same row, or nullptr
    Answer (*answer)(const Query&);
};

// The Pool and PREISE rows answer every form, so a later row with one of these names would never
// be reached. Their lambdas state the return type Answer because the helpers return CValue, and a
// lambda returning CValue does not convert to the function pointer of ListRow.
const ListRow kListRows[] = {
    {"GRENZE", nullptr, borders},
    {"DURCHREISE", nullptr,
     [](const Query& q) {
         return textList(q.d.travelThrough, q.attrs,
                         "Falsche Indizierung in 'region.durchreise[idx]'");
     }},
    {"DURCHSCHIFFUNG", nullptr,
     [](const Query& q) {
         return textList(q.d.sailThrough, q.attrs,
                         "Falsche Indizierung in 'region.durchschiffung[idx]'");
     }},
    {"REGIONSBOTSCHAFTEN", nullptr,
     [](const Query& q) { return messageList(q.d, "REGIONSBOTSCHAFTEN", q.attrs); }},
    {"REGIONSEREIGNISSE", nullptr,
     [](const Query& q) { return messageList(q.d, "REGIONSEREIGNISSE", q.attrs); }},
    {"EFFECTS", nullptr,
     [](const Query& q) {
         return textList(q.d.effects, q.attrs, "Falsche Indizierung in 'region.effects[idx]'");
     }},
    {"RESOURCE", nullptr, resources},
    {"Einheiten", nullptr, unitCount},
    {"UNIT", "EINHEIT", units},
    {"BUILDING", "BURG", buildings},
    {"SHIP", "SCHIFF", ships},
    {"Pool", nullptr, [](const Query& q) -> Answer { return poolAttribute(q.r, q.attrs); }},
    {"PREISE", nullptr, [](const Query& q) -> Answer { return pricesAttribute(q.r, q.attrs); }},
    {"MESSAGE", nullptr, messages},
};

// The plain names, asked without index or sub-attribute.
struct PlainRow {
    const char* name;
    CValue (*get)(const CRegion& r, const CRegion& d);
};

// These names are tried before plainAttribute and so hide a region attribute of the same name.
// Each row chooses its view: Personen, Silberpool, Bauwerke and Schiffe read the report region,
// the others the database region. Runde is therefore the infoTurn of the database region, not the
// turn of the base report.
const PlainRow kPlainRows[] = {
    {"Gewinn", [](const CRegion&, const CRegion& d) { return CValue::integer(regionSurplus(d)); }},
    {"Land", [](const CRegion&, const CRegion& d) { return existence(d.isLand()); }},
    {"Runde", [](const CRegion&, const CRegion& d) { return CValue::integer(d.infoTurn); }},
    {"Name", [](const CRegion&, const CRegion& d) { return CValue::string(d.name); }},
    {"Beschr", [](const CRegion&, const CRegion& d) { return CValue::string(d.description); }},
    {"Terrain", [](const CRegion&, const CRegion& d) { return CValue::string(d.terrainName()); }},
    {"Personen", [](const CRegion& r,
                    const CRegion&) { return clampedInteger(ownSum(r, &CEinheit::persons)); }},
    {"Silberpool",
     [](const CRegion& r, const CRegion&) { return clampedInteger(ownSum(r, &CEinheit::silver)); }},
    {"Bauwerke", [](const CRegion& r, const CRegion&) { return count(r.buildingList.size()); }},
    {"Schiffe", [](const CRegion& r, const CRegion&) { return count(r.shipList.size()); }},
};

}  // namespace

// Null comes back only for null, which regionObject relies on when there is no current region.
CRegion* databaseViewOf(CRegion* region) {
    if (!region) return nullptr;
    CRegion* database = databaseRegion(region->coordinates());
    return database ? database : region;
}

RegionViews regionViewsAt(int32_t x, int32_t y, int32_t z) {
    const CKarte* map = scriptContext().baseMap;
    CRegion* own = map ? map->at(Coordinates{x, y, z}) : nullptr;
    CRegion* database = databaseRegion(x, y, z);
    // The report view ends up null only if neither the base map nor the database has the region. A
    // place known only to the database therefore passes the existence test, and its lists come
    // from that record too.
    if (own) return {own, database ? database : own};
    return {database, database};
}

CValue resolveRegion(const RegionViews& views, PathView attrs, bool forWriting) {
    // The existence test comes before the null check, so a script can ask whether a region is
    // there without getting an error.
    if (attrs.empty()) return existence(views.report != nullptr);
    if (!views.report)
        return objectError("Objekt REGION ausserhalb des gueltigen Kontextes benutzt");
    CRegion& r = *views.report;
    const CRegion& d = views.database ? *views.database : r;
    const PathPart& a = attrs[0];
    const Query query{r, d, attrs, forWriting};
    for (const ListRow& row : kListRows) {
        if (!named(a, row.name) && !(row.alias && named(a, row.alias))) continue;
        // An empty answer does not end the search: the loop goes on to later rows, and after them
        // to the lookups below.
        if (Answer answer = row.answer(query)) return std::move(*answer);
    }
    // From here on only bare names are left, which is why the plain rows and plainAttribute take
    // no index or sub-attribute.
    if (!a.indices.empty() || attrs.size() > 1) return genericLookup(&d, attrs, CValue::integer(0));
    for (const PlainRow& row : kPlainRows)
        if (named(a, row.name)) return row.get(r, d);
    return plainAttribute(d, a.name);
}

CValue regionObject(PathView path, const ObjectScope&, bool forWriting) {
    const auto& indices = path[0].indices;
    // Allowed are no index for the current region, two for x and y, or three for x, y and z.
    if (indices.size() == 1 || indices.size() > 3)
        return objectError("Falsche Indizierung fuer Objekt REGION");
    RegionViews views;
    if (indices.empty()) {
        // May be null. Both views are then null, and resolveRegion answers the existence test with
        // no and anything else with its context error.
        CRegion* current = scriptContext().region;
        views = {current, databaseViewOf(current)};
    } else {
        if (!scriptContext().baseMap)
            return objectError(indices.size() == 2
                                   ? "Objekt REGION[x,y] ausserhalb des gueltigen Kontextes benutzt"
                                   : "Objekt REGION[x,y,z] ausserhalb des gueltigen Kontextes benutzt");
        // Two indices mean the level 0: REGION[3,-2] is the same region as REGION[3,-2,0].
        const int32_t z = indices.size() == 3 ? indices[2].intPart() : 0;
        views = regionViewsAt(indices[0].intPart(), indices[1].intPart(), z);
    }
    return resolveRegion(views, path.subspan(1), forWriting);
}

}  // namespace tavelin
