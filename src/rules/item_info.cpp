// Item records: built from one "Things" entry, or the fallback for items
// the rules do not list.
#include "rules/item_info.h"

#include "config/config_file.h"

namespace tavelin {

// Builds an item record that keeps weight and capacity twice, as plain members and as attributes,
// so a change to one copy needs the other.
CGegenstandsInfo::CGegenstandsInfo() : CBlockBase("CGegenstandsInfo") {}

CGegenstandsInfo::~CGegenstandsInfo() = default;

std::shared_ptr<CGegenstandsInfo> CGegenstandsInfo::makeFallback() {
    auto item = std::make_shared<CGegenstandsInfo>();
    item->name_ = "Unbekannt";
    item->setAttribute("Name", CValue(item->name_));
    return item;
}

std::shared_ptr<CGegenstandsInfo> CGegenstandsInfo::fromEntry(const CConfigFile& config) {
    auto item = std::make_shared<CGegenstandsInfo>();
    item->name_ = config.text(0);
    item->weight_ = config.real(1);
    item->capacity_ = config.real(2);
    item->setAttribute("Name", CValue(item->name_));
    item->setAttribute("Gewicht", CValue(item->weight_));
    // A capacity of -5 leaves the attribute unset and the member at 0, so neither way of reading
    // shows a negative number.
    if (item->capacity_ > 0) {
        item->setAttribute("Kapazit\xE4t", CValue(item->capacity_));
    } else {
        item->capacity_ = 0;
    }
    std::string plural = config.text(3);
    // Without a plural field the name stands in, so the attribute is set either way.
    item->setAttribute("Plural", CValue(plural.empty() ? item->name_ : plural));
    return item;
}

}  // namespace tavelin
