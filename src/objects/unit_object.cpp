// UNIT; see unit_object.h.
//
// The attribute table is a chain of small handlers, each of which either
// answers or passes; their order is the order in which names win, so a
// skill called like a list (there is none) could never hide a list.
#include "objects/unit_object.h"

#include <optional>
#include <string>

#include "objects/object_support.h"
#include "objects/partei_object.h"
#include "objects/region_object.h"
#include "objects/script_context.h"
#include "objects/unit_capacity.h"
#include "objects/unit_named_attributes.h"
#include "objects/unit_output.h"
#include "output/settings.h"
#include "report/einheit.h"
#include "report/kampfzauber.h"
#include "report/partei.h"
#include "report/region.h"
#include "report/report.h"
#include "report/report_loader.h"
#include "report/talent.h"
#include "report/unit_database.h"

namespace tavelin {
namespace {

using Answer = std::optional<CValue>;

// One index that is a position in a list of `size`; integer type when
// `integerOnly`.
bool onePosition(const PathPart& part, int64_t size, bool integerOnly, int32_t& position) {
    // Anything but exactly one index fails before positionOf is asked, and `position` then keeps
    // the caller's value, so a caller may use it only after a true result.
    return part.indices.size() == 1 && positionOf(part.indices[0], size, integerOnly, position);
}

// --- plain values ---

Answer plainValue(const CEinheit& unit, PathView attrs) {
    // Only a bare single name is handled here. "Region[1,0]" carries indices and so passes on to
    // neighbourRegion, while "Region" without indices passes too and ends there as an index error.
    if (attrs.size() != 1 || !attrs[0].indices.empty()) return std::nullopt;
    const PathPart& a = attrs[0];
    if (named(a, "Nummer")) return CValue::string(numberText(unit.number, unitBase()));
    if (named(a, "Typ")) return CValue::string(unit.race);
    if (named(a, "WahrerTyp")) return CValue::string(unit.trueRace);
    if (named(a, "Name")) return CValue::string(unit.name);
    if (named(a, "Gewicht")) return CValue::real(unit.weight());
    if (named(a, "hp")) return CValue::string(unit.hitPoints);
    // A unit without a region answers 0 instead of failing, as the coordinates do.
    if (named(a, "Runde")) return integer(unit.region ? unit.region->infoTurn : 0);
    return std::nullopt;
}

// The rest of the path may write (a unit of the neighbour region's list).
Answer neighbourRegion(const CEinheit& unit, PathView attrs, bool forWriting) {
    // From here on the name is settled: a wrong number of indices is an answer of its own (an
    // error), so no later handler sees the path.
    if (!named(attrs[0], "Region")) return std::nullopt;
    const PathPart& a = attrs[0];
    if (a.indices.size() != 2) return objectError("Falsche Indizierung in 'unit.region[dx,dy]'");
    RegionViews views;
    if (unit.region) {
        // The two indices are offsets from the unit's own region on the same level z: for a unit
        // at (3,-2), Region[1,0] asks for (4,-2). Without a region `views` stays empty and
        // resolveRegion answers for that case.
        views = regionViewsAt(unit.region->x + a.indices[0].intPart(),
                              unit.region->y + a.indices[1].intPart(), unit.region->z);
    }
    return resolveRegion(views, attrs.subspan(1), forWriting);
}

Answer coordinate(const CEinheit& unit, PathView attrs) {
    if (attrs.size() != 1 || !attrs[0].indices.empty()) return std::nullopt;
    // The region is read only for a match: a walk over all units reads one
    // field of each, and every other field touched is another cache miss.
    const PathPart& a = attrs[0];
    // Selects the member without reading it; a null pointer to member means that no axis name
    // matched.
    int32_t CRegion::*axis = named(a, "X")   ? &CRegion::x
                             : named(a, "Y") ? &CRegion::y
                             : named(a, "Z") ? &CRegion::z
                                             : nullptr;
    if (!axis) return std::nullopt;
    // A unit without a region reads as 0 on each axis, which a script cannot tell from a real
    // coordinate 0.
    return integer(unit.region ? unit.region->*axis : 0);
}

// Answers the four paths frei.reiten, frei.gehen, kap.reiten and kap.gehen. If either part is
// another name, the path passes and may still be answered as a two-part named attribute.
Answer capacity(const CEinheit& unit, PathView attrs) {
    if (attrs.size() != 2 || !attrs[0].indices.empty() || !attrs[1].indices.empty())
        return std::nullopt;
    const bool free = named(attrs[0], "frei");
    if (!free && !named(attrs[0], "kap")) return std::nullopt;
    const bool riding = named(attrs[1], "reiten");
    if (!riding && !named(attrs[1], "gehen")) return std::nullopt;
    // Computed only once both names have matched, since every path that reaches this handler would
    // otherwise pay for it.
    const UnitCapacities c = unitCapacities(unit);
    if (riding) return CValue::real(free ? c.freeRiding : c.riding);
    return CValue::real(free ? c.freeWalking : c.walking);
}

// --- lists ---

Answer combatSpells(const CEinheit& unit, PathView attrs) {
    if (!named(attrs[0], "kampfzauber")) return std::nullopt;
    const int64_t size = static_cast<int64_t>(unit.combatSpells.size());
    if (asksSize(attrs)) return integer(size);
    int32_t i = 0;
    // A missing or unusable position reads as 0 here, whereas the skill, order and item lists
    // report an index error.
    if (!onePosition(attrs[0], size, false, i)) return integer(0);
    const CKampfzauber& spell = *unit.combatSpells[static_cast<size_t>(i)];
    PathView rest = attrs.subspan(1);
    if (!rest.empty() && named(rest[0], "key")) {
        if (rest[0].indices.size() != 1) return integer(0);
        const int32_t h = rest[0].indices[0].intPart();
        // Only the header fields 0, 1 and 2 can be read; key[3] or key[-1] gives 0.
        return h >= 0 && h < 3 ? spell.header(h) : integer(0);
    }
    return genericLookup(&spell, rest, integer(0));
}

// Serves two forms. talente.<skill> looks a skill up by name and may carry one index on the name;
// talente[i].<attribute> takes it by position and allows no index on the attribute.
Answer skills(const CEinheit& unit, PathView attrs) {
    if (!named(attrs[0], "talente")) return std::nullopt;
    static const char* kIndexError = "Falsche Indizierung in 'unit.talente[idx]'";
    static const char* kSubError = "Unbekanntes Subattribut fuer 'unit.talente'";
    const int64_t size = static_cast<int64_t>(unit.skills.size());
    if (asksSize(attrs)) return integer(size);
    // With the size question already answered, both forms need a second part, so talente[0] alone
    // is a sub-attribute error and not an index error.
    if (attrs.size() < 2) return objectError(kSubError);
    const PathPart& sub = attrs[1];
    if (attrs[0].indices.empty()) {  // talente.<skill>
        if (attrs.size() > 2) return objectError(kSubError);
        const CTalent* skill = findSkill(unit, sub.name);
        // A skill the unit does not have reads as 0, not as an error.
        if (!skill) return integer(0);
        if (sub.indices.empty()) return integer(skill->points);
        if (sub.indices.size() != 1) return integer(0);
        // The index picks a field of the skill: talente.<skill>[0] equals the form without index,
        // [1] is the level, and numbers beyond 2 give 0.
        switch (sub.indices[0].intPart()) {
            case 0:
                return integer(skill->points);
            case 1:
                return integer(skill->level);
            case 2:
                return integer(skill->third);
            default:
                return integer(0);
        }
    }
    int32_t i = 0;
    // This is the one list that asks for an index of integer type; the others pass false.
    if (!onePosition(attrs[0], size, true, i)) return objectError(kIndexError);
    if (attrs.size() > 2 || !sub.indices.empty()) return objectError(kSubError);
    const CTalent& skill = unit.skills[static_cast<size_t>(i)];
    if (named(sub, "name")) return CValue::string(skill.name);
    if (named(sub, "tage")) return integer(skillDays(unit, skill.points, skill.level, skill.name));
    if (named(sub, "stufe")) return integer(skill.level);
    // An empty CValue is still an answer: it ends the search, unlike std::nullopt, which would
    // hand the path to the next handler. The same holds for "punkte" below.
    if (named(sub, "mod")) return on(Switch::NoSkillPoints) ? integer(skill.points) : CValue();
    if (named(sub, "punkte")) return CValue();
    return objectError(kSubError);
}

Answer orders(const CEinheit& unit, PathView attrs) {
    if (!named(attrs[0], "COMMANDS")) return std::nullopt;
    const std::vector<CValue>& list = unit.orders.get().items();
    const int64_t size = static_cast<int64_t>(list.size());
    if (asksSize(attrs)) return integer(size);
    // Without an index the name passes, so COMMANDS alone is left to unitNamedAttribute at the end
    // of the chain.
    if (attrs[0].indices.empty()) return std::nullopt;
    int32_t i = 0;
    // With an index the path must end here; a further part counts as wrong indexing just like a
    // position outside the list.
    if (attrs.size() != 1 || !onePosition(attrs[0], size, false, i))
        return objectError("Falsche Indizierung in 'unit.commands[idx]'");
    return CValue::string(list[static_cast<size_t>(i)].text());
}

Answer textList(const std::vector<std::string>& list, const char* name, const char* indexError,
                PathView attrs) {
    if (!named(attrs[0], name)) return std::nullopt;
    CValue result;
    // A matching name is not yet an answer: when textListAttribute declines the path, the later
    // handlers still get it.
    if (textListAttribute(list, attrs, indexError, result)) return result;
    return std::nullopt;
}

Answer group(const CEinheit& unit, PathView attrs) {
    if (!named(attrs[0], "GRUPPE") || !attrs[0].indices.empty()) return std::nullopt;
    // Looks only at the unit's group number, so it can answer 1 although the group is absent from
    // globalGroups() and its attributes give an error.
    if (attrs.size() == 1) return integer(unit.group != 0 ? 1 : 0);
    const auto& groups = globalGroups();
    // Group number 0 means no group and is never looked up.
    auto found = unit.group != 0 ? groups.find(unit.group) : groups.end();
    if (found == groups.end() || !found->second)
        return objectError("Es existiert kein Subobjekt 'unit.gruppe'");
    // The rest of the path is resolved like the attributes of a PARTEI object.
    return resolveParteiAttributes(*found->second, attrs.subspan(1));
}

Answer items(const CEinheit& unit, PathView attrs) {
    if (!named(attrs[0], "GEGENSTAENDE")) return std::nullopt;
    const int64_t size = static_cast<int64_t>(unit.items.size());
    if (attrs.size() > 1) {
        const PathPart& sub = attrs[1];
        // The sub-attribute is checked before the index, so a wrong name is reported as such even
        // if the position is wrong as well.
        if (attrs.size() > 2 || !sub.indices.empty() ||
            !(named(sub, "size") || named(sub, "name") || named(sub, "anzahl")))
            return objectError("Unbekanntes Subattribut fuer 'unit.gegenstaende'");
        // Answered before the index is looked at, so an index on the list does not matter for the
        // size.
        if (named(sub, "size")) return integer(size);
    }
    if (attrs[0].indices.empty() && attrs.size() == 1) return std::nullopt;
    int32_t i = 0;
    if (attrs.size() != 2 || !onePosition(attrs[0], size, false, i))
        return objectError("Falsche Indizierung in 'unit.gegenstaende[idx]'");
    const CEinheit::Item& item = unit.items[static_cast<size_t>(i)];
    if (named(attrs[1], "name")) return CValue::string(item.first);
    // Only "anzahl" is left, since the check above admits three names and the other two have
    // returned.
    return integer(item.second);
}

// `attrs` must not be empty; resolveUnit answers the empty path itself. Only OUTPUT and the
// neighbour region learn of `forWriting`, every other handler just reads.
CValue attribute(CEinheit& unit, PathView attrs, bool forWriting) {
    if (named(attrs[0], "OUTPUT")) return unitOutput(unit, attrs, forWriting);
    if (Answer answer = plainValue(unit, attrs)) return std::move(*answer);
    if (Answer answer = neighbourRegion(unit, attrs, forWriting)) return std::move(*answer);
    using Handler = Answer (*)(const CEinheit&, PathView);
    // Holds the handlers that share one signature; the first to answer wins, so the order here is
    // part of the behaviour.
    static const Handler kHandlers[] = {coordinate, capacity, combatSpells, skills, orders};
    for (Handler handler : kHandlers)
        if (Answer answer = handler(unit, attrs)) return std::move(*answer);
    if (Answer a =
            textList(unit.effects, "EFFECTS", "Falsche Indizierung in 'unit.effects[idx]'", attrs))
        return std::move(*a);
    if (Answer a = textList(unit.unitMessages, "EINHEITSBOTSCHAFTEN",
                            "Falsche Indizierung in 'unit.einheitsbotschaften[idx]'", attrs))
        return std::move(*a);
    if (Answer a = group(unit, attrs)) return std::move(*a);
    if (Answer a = items(unit, attrs)) return std::move(*a);
    const bool namedForm = attrs[0].indices.empty() &&
                           (attrs.size() == 1 || (attrs.size() == 2 && attrs[1].indices.empty()));
    // One or two parts without any index go to the named attributes; an index or a third part
    // leads to the generic lookup, whose fallback is 0.
    if (namedForm) return unitNamedAttribute(unit, attrs);
    return genericLookup(&unit, attrs, integer(0));
}

template <typename Table>
CEinheit* findIn(const Table& table, int32_t number) {
    auto found = table.find(number);
    return found == table.end() ? nullptr : found->second;
}

}  // namespace

UnitViews unitViewsFor(int32_t number) {
    const CReport* base = baseReport();
    CEinheit* own = base ? findIn(base->units, number) : nullptr;
    // A unit of the base report's own faction serves as both views, and the database is not asked.
    if (own && own->faction == base->factionNumber) return {own, own};
    UnitViews views;
    views.database = databaseUnit(number);
    // Each view stands in for the other when it is missing, so in the result either both are set
    // or both are null.
    views.report = own ? own : views.database;
    // Without databases (nothing built yet) the base report's unit speaks
    // for itself.
    if (!views.database) views.database = views.report;
    return views;
}

CValue resolveUnit(const UnitViews& views, PathView attrs, bool indexed, bool forWriting) {
    // The existence test looks at the report view and never gives an error, while attributes need
    // the database view.
    if (attrs.empty()) return existence(views.report != nullptr);
    if (!views.database) {
        return objectError(indexed ? "Falsche Indizierung fuer Objekt UNIT"
                                   : "Objekt UNIT ausserhalb gueltigen Kontextes");
    }
    return attribute(*views.database, attrs, forWriting);
}

CValue unitObject(PathView path, const ObjectScope& scope, bool forWriting) {
    const PathPart& object = path[0];
    PathView attrs = path.subspan(1);
    if (scope.unitChosen) {
        // A scope that names only a report unit still has readable attributes, because that unit
        // then serves as database view too. Indices on the object itself are not looked at once
        // the scope has chosen.
        CEinheit* database = scope.databaseUnit ? scope.databaseUnit : scope.reportUnit;
        return resolveUnit({scope.reportUnit, database}, attrs, true, forWriting);
    }
    if (object.indices.size() > 1) return objectError("Objekt UNIT unterstuetzt nur einen Index");
    if (object.indices.empty()) {
        // Without an index the script's current unit fills both views; if there is none,
        // resolveUnit reports the missing context, or answers the existence test.
        CEinheit* current = scriptContext().unit;
        return resolveUnit({current, current}, attrs, false, forWriting);
    }
    const int32_t number = numberFromIndex(object.indices[0], scriptUnitBase());
    return resolveUnit(unitViewsFor(number), attrs, true, forWriting);
}

}  // namespace tavelin
