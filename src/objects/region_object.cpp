// REGION; see region_object.h.
//
// The attribute table is tried top to bottom, as scripts expect: the lists
// of the region first (each with its .size and [i] forms), then any other
// path with index or sub-attribute by the generic lookup, then the plain
// names. A list named without index and not asked for its size falls
// through to the later rows, like any other name.
#include "objects/region_object.h"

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
#include "report/names.h"
#include "report/region.h"
#include "report/region_database.h"
#include "report/report.h"
#include "report/report_loader.h"
#include "report/resource.h"
#include "report/schiff.h"

namespace tavelin {
namespace {

// Script integers are 32 bits wide, so list lengths are narrowed in this one place for the size
// and count rows below.
CValue count(size_t n) { return CValue::integer(static_cast<int32_t>(n)); }

// The faction whose units make the pool and the person count: the base
// report's, or the region's own report's outside a template.
int32_t ownFaction(const CRegion& region) {
    // The base report wins even where the region itself belongs to another report. With neither
    // report the result is -1.
    if (const CReport* report = baseReport()) return report->factionNumber;
    const CReport* report = region.report();
    return report ? report->factionNumber : -1;
}

// The order of choice is the same as in ownFaction, so poolAttribute asks the same report for its
// pool that gave the faction number. The result is null when there is neither report.
CReport* poolReport(const CRegion& region) {
    CReport* report = baseReport();
    return report ? report : region.report();
}

// The pointer to member lets persons and silver share one loop. The sum is kept in 64 bits because
// adding up many 32-bit amounts can overflow; callers narrow it with clampedInteger.
int64_t ownSum(const CRegion& region, int32_t CEinheit::*field) {
    const int32_t faction = ownFaction(region);
    int64_t sum = 0;
    for (const auto& unit : region.unitList)
        if (unit->faction == faction) sum += (*unit).*field;
    return sum;
}

// Saturates instead of wrapping. Two units with 2000000000 silver each sum to 4000000000, which a
// script sees as 2147483647 rather than as a negative number.
CValue clampedInteger(int64_t value) {
    if (value > INT32_MAX) value = INT32_MAX;
    if (value < INT32_MIN) value = INT32_MIN;
    return CValue::integer(static_cast<int32_t>(value));
}

// UNIT[i], BUILDING[i] and SHIP[i] of a region: the entity under its number,
// resolved by the object of that name with the rest of the path.
CValue resolveListed(const PathPart& part, std::string number, PathView sub, CRegion& region,
                     bool forWriting) {
    // Builds a fresh path whose first part keeps the name the script wrote but carries the
    // entity's number as its only index. REGION.UNIT[0].Name with a first unit numbered "abc" is
    // resolved as UNIT[abc].Name.
    ObjectPath path;
    path.reserve(sub.size() + 1);
    path.push_back(PathPart{part.name, {CValue::string(std::move(number))}});
    path.insert(path.end(), sub.begin(), sub.end());
    ObjectScope scope;
    // The new path no longer says which region's list was indexed, so the scope carries it.
    scope.listRegion = &region;
    return resolveObject(path, scope, forWriting);
}

// The n-th entry of an entity list, or the list's errors.
template <typename List, typename Number>
CValue listedEntity(const List& list, PathView attrs, bool integerOnly, const char* object,
                    CRegion& region, Number numberOf, bool forWriting, bool& handled) {
    // Set first so that each later return, errors included, counts as the final answer. Only a
    // list named without index takes it back, and resolveRegion then goes on to its later rows.
    handled = true;
    if (asksSize(attrs)) return count(list.size());
    const PathPart& part = attrs[0];
    if (part.indices.empty()) {
        handled = false;
        return CValue();
    }
    const std::string name(object);
    if (part.indices.size() != 1)
        return objectError("Objekt REGION." + name + " unterstuetzt nur einen Index");
    int32_t i = 0;
    // The position is checked against the list size before the subscript below uses it. Units pass
    // integerOnly as true, buildings and ships as false.
    if (!positionOf(part.indices[0], static_cast<int64_t>(list.size()), integerOnly, i))
        return objectError("Index von Objekt REGION." + name + "[] korrupt");
    return resolveListed(part, numberOf(*list[static_cast<size_t>(i)]), attrs.subspan(1), region,
                         forWriting);
}

// REGIONSBOTSCHAFTEN, REGIONSEREIGNISSE: list blocks of the region block.
const CBlockBase* listBlock(const CRegion& region, const char* type) {
    // The bare pointer shares no ownership, so it may be used only while the region keeps the
    // block. Null means that the region has no such block, which messageListAttribute treats as an
    // empty list.
    return region.findSubBlock(type, CValue::integer(0)).block.get();
}

// Returns true when the row has answered, with either a value or an error in `result`. False
// leaves `result` untouched and lets resolveRegion try the later rows.
bool messageListAttribute(const CRegion& d, const char* type, PathView attrs, CValue& result) {
    const CBlockBase* block = listBlock(d, type);
    // A missing block counts as zero lines, so its size is 0. The access to `block` further down
    // relies on positionOf refusing every index into an empty list.
    const int64_t lines = block ? static_cast<int64_t>(block->attributeCount()) : 0;
    if (asksSize(attrs)) {
        result = count(static_cast<size_t>(lines));
        return true;
    }
    const PathPart& part = attrs[0];
    if (part.indices.empty()) return false;
    int32_t i = 0;
    // A line is plain text without attributes of its own, so a further path part is as wrong here
    // as a second index. The index count is tested before positionOf reads the first index.
    if (part.indices.size() != 1 || attrs.size() > 1 ||
        !positionOf(part.indices[0], lines, false, i)) {
        result = objectError("Falsche Indizierung in 'region." + part.name + "[idx]'");
        return true;
    }
    // The lines are kept as attributes named by position: index 2 reads "@2". A position without
    // such an attribute gives 0.
    AttributeView line = block->findAttribute("@" + std::to_string(i));
    result = line ? *line : CValue::integer(0);
    return true;
}

// The caller has already answered the size form and the form without index. A string index picks
// the resource by its type, any other index by its position in resourceList.
CValue resourceAttribute(const CRegion& d, PathView attrs) {
    static const char* const kBadIndex = "Falsche Indizierung in 'region.resource[idx]'";
    const PathPart& part = attrs[0];
    if (part.indices.size() != 1) return objectError(kBadIndex);
    const CValue& index = part.indices[0];
    const CResource* resource = nullptr;
    if (index.isString()) {
        auto found = d.resources.find(compactKey(index.str()));
        // A type the region lacks gives 0 and not an error, so a script may ask for any resource
        // without testing first. A position out of range is an error.
        if (found == d.resources.end()) return CValue::integer(0);
        resource = found->second;
    } else {
        int32_t i = 0;
        if (!positionOf(index, static_cast<int64_t>(d.resourceList.size()), true, i))
            return objectError(kBadIndex);
        resource = d.resourceList[static_cast<size_t>(i)].get();
    }
    return genericLookup(resource ? &resource->block() : nullptr, attrs.subspan(1),
                         CValue::integer(0));
}

// Without index the sub-attribute is Silber, Size or the name of an item; with an index it is the
// name or the amount of the entry at that position.
CValue poolAttribute(const CRegion& r, PathView attrs) {
    const PathPart& part = attrs[0];
    // Has to come before attrs[1] is read, since a bare POOL has only one part.
    if (attrs.size() < 2) return objectError("Attribut POOL ohne Subattribute benutzt");
    const PathPart& sub = attrs[1];
    CReport* report = poolReport(r);
    // With no report at hand an empty pool stands in, so the rows below need no null check.
    static const ItemPool kEmpty;
    const ItemPool& pool = report ? itemPool(*report, ownFaction(r), r) : kEmpty;
    if (part.indices.empty()) {
        // Silver is summed over the units' own field and not looked up in the pool. Silber and
        // Size are tested before item names, so an item of either name could not be reached in
        // this form.
        if (named(sub, "Silber")) return clampedInteger(ownSum(r, &CEinheit::silver));
        if (named(sub, "Size")) return count(pool.size());
        return CValue::integer(poolAmount(pool, sub.name));
    }
    int32_t i = 0;
    if (part.indices.size() != 1 ||
        !positionOf(part.indices[0], static_cast<int64_t>(pool.size()), false, i))
        return objectError("Index auf REGION.POOL[] korrupt");
    // The position follows the iteration order of the pool. It was checked against the pool's size
    // above, so the step cannot reach the end.
    auto entry = std::next(pool.begin(), i);
    if (named(sub, "name")) return CValue::string(entry->first);
    if (named(sub, "anzahl")) return CValue::integer(entry->second);
    return objectError("Unbekanntes Subattribut von REGION.POOL[]");
}

CValue pricesAttribute(const CRegion& r, PathView attrs) {
    // The size test must stay first: without index, the lookup by name below would take "size" for
    // the name of a ware and answer 0.
    if (asksSize(attrs)) return count(r.prices.size());
    if (attrs.size() < 2) return objectError("Attribut PREISE ohne Subattribute benutzt");
    const PathPart& part = attrs[0];
    const PathPart& sub = attrs[1];
    if (part.indices.empty()) {
        // The first entry with a matching name wins. A ware without a price here gives 0, while a
        // bad position in the indexed form is an error.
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

// Reached only when the region has messages. A bad position is not reported here: the message
// stays null, and resolveMessage receives the error text along with the rest of the path.
CValue messageAttribute(const CRegion& r, PathView attrs) {
    if (asksSize(attrs)) return count(r.messages.size());
    const PathPart& part = attrs[0];
    if (part.indices.size() != 1)
        return objectError("Objekt REGION.MESSAGE unterstuetzt nur einen Index");
    int32_t i = 0;
    const CMessage* message = nullptr;
    if (positionOf(part.indices[0], static_cast<int64_t>(r.messages.size()), false, i))
        message = r.messages[static_cast<size_t>(i)].get();
    return resolveMessage(message, attrs.subspan(1), "Index von REGION.MESSAGE[] korrupt");
}

// A plain name: the region attribute of the database region, else of any
// other record of the coordinates that knows it.
CValue plainAttribute(const CRegion& d, std::string_view name) {
    // None means that the record does not know the name, which differs from a known value of 0: a
    // known 0 ends the search. The other records are asked in their stored order and the first
    // that knows the name wins; if none does, the answer is 0.
    CValue value = regionAttribute(d, name);
    if (!value.isNone()) return value;
    auto records = regionDatabase().find(d.coordinates());
    if (records != regionDatabase().end()) {
        for (const RegionRecord& record : records->second) {
            value = regionAttribute(*record.region, name);
            if (!value.isNone()) return value;
        }
    }
    return CValue::integer(0);
}

bool plainNamed(PathView attrs, std::string_view name) {
    return attrs.size() == 1 && attrs[0].indices.empty() && named(attrs[0], name);
}

}  // namespace

// Null in gives null out, so an unset current region reaches resolveRegion as empty views and is
// handled there.
CRegion* databaseViewOf(CRegion* region) {
    if (!region) return nullptr;
    CRegion* database = databaseRegion(region->coordinates());
    return database ? database : region;
}

// If the base map has the region, both views are set. Otherwise both hold the same pointer,
// possibly null. A null report view therefore implies a null database view, which is why
// resolveRegion tests only the former.
RegionViews regionViewsAt(int32_t x, int32_t y, int32_t z) {
    const CKarte* map = scriptContext().baseMap;
    CRegion* own = map ? map->at(Coordinates{x, y, z}) : nullptr;
    CRegion* database = databaseRegion(x, y, z);
    if (own) return {own, database ? database : own};
    return {database, database};
}

CValue resolveRegion(const RegionViews& views, PathView attrs, bool forWriting) {
    // The existence test must precede the error below: a bare REGION[x,y,z] on an unknown place
    // answers false, and only asking for an attribute there is an error.
    if (attrs.empty()) return existence(views.report != nullptr);
    if (!views.report) return objectError("Objekt REGION ausserhalb des gueltigen Kontextes benutzt");
    CRegion& r = *views.report;
    // From here on `r` is the player's view and `d` the descriptive one. Without a database view
    // both name the same region.
    const CRegion& d = views.database ? *views.database : r;
    const PathPart& a = attrs[0];
    PathView sub = attrs.subspan(1);
    CValue result;
    bool handled = false;

    if (named(a, "GRENZE")) {
        if (asksSize(attrs)) return count(r.borderList.size());
        if (!a.indices.empty()) {
            if (a.indices.size() != 1)
                return objectError("Objekt REGION.GRENZE unterstuetzt nur einen Index");
            int32_t i = 0;
            if (!positionOf(a.indices[0], static_cast<int64_t>(r.borderList.size()), true, i))
                return objectError("Index von Objekt REGION.GRENZE[] korrupt");
            return resolveGrenze(r.borderList[static_cast<size_t>(i)].get(), sub);
        }
    }
    // The list helper runs only when the name matches, and its false result lets the path pass on
    // to the later rows.
    if (named(a, "DURCHREISE") &&
        textListAttribute(d.travelThrough, attrs, "Falsche Indizierung in 'region.durchreise[idx]'",
                          result))
        return result;
    if (named(a, "DURCHSCHIFFUNG") &&
        textListAttribute(d.sailThrough, attrs,
                          "Falsche Indizierung in 'region.durchschiffung[idx]'", result))
        return result;
    for (const char* type : {"REGIONSBOTSCHAFTEN", "REGIONSEREIGNISSE"})
        if (named(a, type) && messageListAttribute(d, type, attrs, result)) return result;
    if (named(a, "EFFECTS") &&
        textListAttribute(d.effects, attrs, "Falsche Indizierung in 'region.effects[idx]'", result))
        return result;
    if (named(a, "RESOURCE")) {
        // The size is answered here because resourceAttribute insists on an index. RESOURCE with a
        // sub-attribute but no index goes on to the generic lookup.
        if (asksSize(attrs)) return count(d.resourceList.size());
        if (!a.indices.empty()) return resourceAttribute(d, attrs);
    }
    // Counts the units of all factions in the list, unlike Personen and Silberpool, which add up
    // only those of the own faction.
    if (plainNamed(attrs, "Einheiten")) return count(r.unitList.size());
    if (named(a, "UNIT") || named(a, "EINHEIT")) {
        // The path is resolved a second time from text, so the number is written in the base
        // scripts use for units. Buildings and ships below both use buildingBase().
        result = listedEntity(r.unitList, attrs, true, "UNIT", r,
                              [](const CEinheit& u) { return numberText(u.number, scriptUnitBase()); },
                              forWriting, handled);
        if (handled) return result;
    }
    if (named(a, "BUILDING") || named(a, "BURG")) {
        result = listedEntity(r.buildingList, attrs, false, "BUILDING", r,
                              [](const CBauwerk& b) { return numberText(b.number, buildingBase()); },
                              forWriting, handled);
        if (handled) return result;
    }
    if (named(a, "SHIP") || named(a, "SCHIFF")) {
        result = listedEntity(r.shipList, attrs, false, "SHIP", r,
                              [](const CSchiff& s) { return numberText(s.number, buildingBase()); },
                              forWriting, handled);
        if (handled) return result;
    }
    // This row and PREISE are final: without a sub-attribute they return an error instead of
    // falling through.
    if (named(a, "Pool")) return poolAttribute(r, attrs);
    if (named(a, "PREISE")) return pricesAttribute(r, attrs);
    // A region without messages skips this row, and the path is then looked up in the database
    // region's data.
    if (named(a, "MESSAGE") && !r.messages.empty()) return messageAttribute(r, attrs);
    // Beyond this row the path is a single name without index, so the rows below compare the name
    // alone. A row that accepts an index or a sub-attribute has to stand above it.
    if (!a.indices.empty() || !sub.empty()) return genericLookup(&d, attrs, CValue::integer(0));

    if (named(a, "Gewinn")) return CValue::integer(regionSurplus(d));
    if (named(a, "Land")) return existence(d.isLand());
    if (named(a, "Runde")) return CValue::integer(d.infoTurn);
    if (named(a, "Name")) return CValue::string(d.name);
    if (named(a, "Beschr")) return CValue::string(d.description);
    if (named(a, "Terrain")) return CValue::string(d.terrainName());
    if (named(a, "Personen")) return clampedInteger(ownSum(r, &CEinheit::persons));
    if (named(a, "Silberpool")) return clampedInteger(ownSum(r, &CEinheit::silver));
    if (named(a, "Bauwerke")) return count(r.buildingList.size());
    if (named(a, "Schiffe")) return count(r.shipList.size());
    return plainAttribute(d, a.name);
}

CValue regionObject(PathView path, const ObjectScope&, bool forWriting) {
    // No index means the current region, two or three are coordinates. A single index has no
    // meaning for REGION and is refused.
    const auto& indices = path[0].indices;
    if (indices.size() == 1 || indices.size() > 3)
        return objectError("Falsche Indizierung fuer Objekt REGION");
    RegionViews views;
    if (indices.empty()) {
        CRegion* current = scriptContext().region;
        views = {current, databaseViewOf(current)};
    } else {
        // Coordinates need a base map even though regionViewsAt could answer from the database
        // alone. The error names the form the script used.
        if (!scriptContext().baseMap)
            return objectError(indices.size() == 2
                                   ? "Objekt REGION[x,y] ausserhalb des gueltigen Kontextes benutzt"
                                   : "Objekt REGION[x,y,z] ausserhalb des gueltigen Kontextes benutzt");
        // The third coordinate defaults to 0, so REGION[3,-2] reads the region at (3,-2,0).
        const int32_t z = indices.size() == 3 ? indices[2].intPart() : 0;
        views = regionViewsAt(indices[0].intPart(), indices[1].intPart(), z);
    }
    return resolveRegion(views, path.subspan(1), forWriting);
}

}  // namespace tavelin
