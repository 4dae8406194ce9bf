// xname's draw loop and the set of used names.
#include "names/name_generator.h"

#include <unordered_set>

#include "names/name_expression.h"
#include "names/name_node.h"
#include "report/einheit.h"
#include "report/region.h"
#include "report/region_database.h"
#include "report/unit_database.h"

namespace tavelin {
namespace {

// Parses one rule, draws from it until a text turns up that the shared set does not hold, and
// reports parse and draw failures as an Error result. The set fills itself from both databases
// whenever a draw finds it empty, so a draw made before they are loaded would settle on an
// incomplete set.
constexpr int32_t kDefaultAttempts = 10;

std::unordered_set<std::string>& usedNames() {
    static std::unordered_set<std::string> names;
    return names;
}

// Every record of the region database counts, not only the best one: a
// region known under an older name still bears it for someone.
void collectDatabaseNames() {
    auto& used = usedNames();
    for (const auto& [number, unit] : unitDatabase())
        if (unit) used.insert(unit->name);
    for (const auto& [at, records] : regionDatabase())
        for (const RegionRecord& record : records)
            if (record.region) used.insert(record.region->name);
}

DrawnName failure(const std::string& message) {
    return {DrawnName::Kind::Error, message};
}

}  // namespace

DrawnName drawUnusedName(std::string_view expression, int32_t attempts) {
    // An empty set means "not collected yet": after clearUsedNames() the next draw collects again,
    // and names drawn earlier are free once more.
    if (usedNames().empty()) collectDatabaseNames();
    if (expression.empty()) return failure("Fehlende Regelangabe fuer 'xname(rne,maxrep)'!");
    const char* const prefix = "Fehler in Namensausdruck beim Aufruf von xname(rne,maxrep): ";
    try {
        const char* cursor = expression.data();
        NodePointer rule = parseElement(cursor, expression.data() + expression.size());
        // An expression of white space alone yields Kind::None, while an empty one is an Error.
        if (!rule) return {};
        if (attempts <= 0) attempts = kDefaultAttempts;
        DrawnName drawn{DrawnName::Kind::Name, {}};
        for (int32_t i = 0; i < attempts; ++i) {
            drawn.text = rule->generate();
            // insert() tests and marks in one step. With attempts = 3 and three used names the
            // loop runs out, and drawn.text keeps the third.
            if (usedNames().insert(drawn.text).second) break;
        }
        return drawn;
    } catch (const CRNEException& error) {
        return failure(prefix + error.message());
    }
}

bool nameIsUsed(const std::string& name) {
    return usedNames().count(name) != 0;
}

void clearUsedNames() {
    usedNames().clear();
}

}  // namespace tavelin
