// Building type records. An entry is read left to right: after the type
// name, a number field and the field after it form one attribute of the
// group being filled; any other field opens a new group. A number without
// a name after it ends the entry, since it names nothing.
#include "rules/building_info.h"

#include "config/config_file.h"
#include "rules/rule_fields.h"

namespace tavelin {

CBuildingInfo::CBuildingInfo() : CBlockBase("CBuildingInfo") {}

CBuildingInfo::~CBuildingInfo() = default;

std::shared_ptr<CBuildingInfo> CBuildingInfo::makeFallback() {
    auto building = std::make_shared<CBuildingInfo>();
    building->name_ = "Unbekannt";
    building->setAttribute("Name", CValue(building->name_));
    return building;
}

std::shared_ptr<CBuildingInfo> CBuildingInfo::fromEntry(const CConfigFile& config) {
    auto building = std::make_shared<CBuildingInfo>();
    building->name_ = config.text(0);
    building->setAttribute("Name", CValue(building->name_));
    CBlockBase* group = building.get();
    for (size_t i = 1; hasField(config, i);) {
        if (isNumberField(config, i)) {
            if (!hasField(config, i + 1)) break;
            group->setAttribute(config.text(i + 1), numberField(config, i));
            i += 2;
        } else {
            auto sub = std::make_shared<CBlockBase>("BuildingSubObject", config.text(i));
            group = sub.get();
            building->addSubBlock(std::move(sub));
            ++i;
        }
    }
    return building;
}

int CBuildingInfo::pathInt(std::string_view path, int fallback) const {
    CValue value = lookup(path, CValue());
    return value.isNumber() ? value.intPart() : fallback;
}

}  // namespace tavelin
