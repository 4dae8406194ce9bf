// Building and ship headers; see structure_header.h.
#include "template/structure_header.h"

#include <string>

#include "block/saturating.h"
#include "output/format.h"
#include "output/output.h"
#include "output/settings.h"
#include "report/bauwerk.h"
#include "report/einheit.h"
#include "report/region.h"
#include "report/report.h"
#include "report/report_loader.h"
#include "report/schiff.h"
#include "rules/rule_tables.h"
#include "rules/ship_info.h"
#include "template/template_context.h"
#include "template/text_breaking.h"

namespace tavelin {
namespace {

void out(const std::string& text) {
    writeChannel("tavelin", text);
}

// Read from the settings on each call, so a changed line width takes effect with the next header.
int infoWidth() {
    return settings().infoLineWidth;
}

// Comments and script output close both kinds of header alike.
void writeCommentsAndOutput(const std::vector<std::string>& comments, const CValArray& output) {
    // The switch governs only the loop over the comments; the script output below it is written
    // either way.
    if (on(Switch::CommentedTemplate))
        for (const std::string& line : comments) writeWrapped(line, infoWidth(), " ; ");
    writeCommentList(output, infoWidth());
}

}  // namespace

// Counts the occupants by walking the region's unit list, so units in a region other than the one
// passed do not show up in the header.
void buildingBlockHeader(const CTemplateContext& context, const CBauwerk& building,
                         const CRegion& region) {
    int32_t units = 0;
    // Summed in 64 bits and only then narrowed by saturated(), so that very large person counts
    // cannot wrap around.
    int64_t sum = 0;
    for (const auto& unit : region.unitList) {
        if (unit->building != building.number) continue;
        ++units;
        sum += unit->persons;
    }
    const int32_t persons = saturated(sum);
    const auto& rule = buildingRule(building.type);
    const int capacity = rule->capacity(building.size);
    // A rule that limits the number of units makes the header count units, otherwise persons:
    // three units with 40 persons in all show as 3 or as 40.
    const int occupancy = rule->unitCapacity(0) >= 1 ? units : persons;
    // The size appears only where it differs from the capacity: 7 occupants at capacity 50 and
    // size 60 give [7/50/60], at capacity and size 60 just [7/60].
    const std::string size =
        capacity != building.size ? "/" + std::to_string(building.size) : std::string();
    out(formatText(" ; In %s '%s' (%s) [%d/%d%s]:\n", building.typeText().c_str(),
                   building.name.c_str(),
                   numberText(building.number, context.baseReport->buildingBase).c_str(), occupancy,
                   capacity, size.c_str()));
    if (on(Switch::UnitDescriptions) && !building.description.empty())
        writeWrapped(building.description, infoWidth(), " ; ");
    if (building.besieger != 0) out(formatText(" ; Belagert von: %d\n", building.besieger));
    writeCommentsAndOutput(building.effects, building.output);
}

void shipBlockHeader(const CTemplateContext& context, const CSchiff& ship) {
    // Carries its own commas because it sits between the number and the state: a count of 3 gives
    // "), Anzahl 3, Kap:", a single ship adds nothing.
    const std::string count =
        ship.count == 1 ? std::string() : ", Anzahl " + std::to_string(ship.count) + ",";
    // Ship numbers are written in the same number base as building numbers.
    const std::string number = numberText(ship.number, context.baseReport->buildingBase);
    const int buildSize = shipFullSize(ship.type);
    AttributeView sizeValue = ship.findAttribute("Groesse");
    // A ship without the size attribute counts as size 0, hence as under construction if its type
    // has a known full size.
    const int size = sizeValue ? sizeValue->intPart() : 0;
    // The full size is per ship, so a count of 2 at full size 50 is finished at 100. A type
    // without a positive full size goes straight to the capacity line. The product is formed in 64
    // bits to avoid overflow.
    if (buildSize > 0 && static_cast<long long>(buildSize) * ship.count != size) {
        out(formatText(" ; An Bord von %s '%s' (%s)%s im Bau (%d/%d):\n", ship.type.c_str(),
                       ship.name.c_str(), number.c_str(), count.c_str(), size, buildSize));
    } else {
        // A positive load limit on the ship itself wins over the one computed from type, count and
        // damage. The line shows the free part first: limit 5000 with load 1200 gives
        // 3800GE/5000GE, and an overloaded ship shows a negative number.
        const long long capacity =
            ship.maxLoad > 0 ? ship.maxLoad : shipCapacity(ship.type, ship.count, ship.damage);
        out(formatText(" ; An Bord von %s '%s' (%s)%s Kap: %lldGE/%lldGE(%d%%):\n",
                       ship.type.c_str(), ship.name.c_str(), number.c_str(), count.c_str(),
                       capacity - ship.load, capacity, ship.damage));
    }
    if (on(Switch::UnitDescriptions) && !ship.description.empty())
        writeWrapped(ship.description, infoWidth(), " ; ");
    // The OnShip output is written with or without -b, as for buildings:
    // a script's lines must not vanish for want of a display switch.
    writeCommentsAndOutput(ship.effects, ship.output);
}

}  // namespace tavelin
