// The type text of buildings: old reports call every castle "Burg", so its
// stage is named from its size.
#include "rules/building_type_text.h"

#include "rules/rule_tables.h"
#include "text/names.h"

namespace tavelin {
namespace {

bool& stageFlag() {
    static bool flag = false;
    return flag;
}

}  // namespace

bool castleStageFromSize() {
    return stageFlag();
}
void setCastleStageFromSize(bool on) {
    stageFlag() = on;
}

const char* builtInCastleStage(int size) {
    if (size == 1) return "Grundmauern";
    if (size <= 9) return "Befestigung";
    if (size <= 49) return "Turm";
    if (size <= 249) return "Burg";
    if (size <= 1249) return "Festung";
    return "Zitadelle";
}

std::string buildingTypeText(std::string_view type, int size) {
    return buildingTypeText(type, size, castleStageFromSize());
}

std::string buildingTypeText(std::string_view type, int size, bool stageFromSize) {
    if (!stageFromSize || !namesEqual(type, "Burg")) return std::string(type);
    if (const CBurgInfo* stage = castleRuleForSize(size)) return stage->name();
    return builtInCastleStage(size);
}

}  // namespace tavelin
