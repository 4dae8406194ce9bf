// Orders in a unit's output list; see output_orders.h.
#include "template/output_orders.h"

#include "output/settings.h"
#include "report/einheit.h"

namespace tavelin {

bool isOrderEntry(std::string_view entry) {
    const size_t first = entry.find_first_not_of(" \t");
    return first != std::string_view::npos && entry[first] != ';' && entry[first] != '/';
}

std::string privateDescriptionOrder(std::string_view description) {
    std::string order = "BESCHREIBE PRIVAT \"";
    order += description;
    order += '"';
    return order;
}

bool outputReplacesOrders(const CEinheit& unit) {
    const CValArray& output = unit.comments;
    // Nothing appended or rewritten: the list holds no script's line.
    if (!output.changed() || output.lineCount() == 0) return false;
    // The private description can only change through its own meta-command,
    // which runs before the line is added, so the line is known from it.
    std::string own;
    bool ownSeen = !on(Switch::MetaInPrivateDescription);
    if (!ownSeen) own = privateDescriptionOrder(unit.privateDescription);
    for (const CValue& entry : output.lines()) {
        const std::string text = entry.text();
        if (!isOrderEntry(text)) continue;
        if (!ownSeen && text == own) {
            ownSeen = true;
            continue;
        }
        return true;
    }
    return false;
}

}  // namespace tavelin
