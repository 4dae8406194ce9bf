// The rule table: an ordered map with heterogeneous lookup, so that a
// reference finds its rule without building a string for every draw.
#include "names/name_rule_table.h"

#include <functional>
#include <map>

namespace tavelin {
namespace {

std::map<std::string, NodePointer, std::less<>>& rules() {
    static std::map<std::string, NodePointer, std::less<>> table;
    return table;
}

}  // namespace

void setNameRule(std::string name, NodePointer expression) {
    rules()[std::move(name)] = std::move(expression);
}

const CRNENode* findNameRule(std::string_view name) {
    auto found = rules().find(name);
    return found == rules().end() ? nullptr : found->second.get();
}

size_t nameRuleCount() {
    return rules().size();
}

void clearNameRules() {
    rules().clear();
}

}  // namespace tavelin
