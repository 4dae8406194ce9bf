// Castle stage records.
#include "rules/castle_info.h"

#include "config/config_file.h"

namespace tavelin {

// Builds the record of one castle stage, either from the reader's current entry or as a fallback.
// Size and bonus are kept twice, as members and as attributes, so both copies must change
// together; the fallback leaves both members at 0.
CBurgInfo::CBurgInfo() : CBlockBase("CBurgInfo") {}

CBurgInfo::~CBurgInfo() = default;

std::shared_ptr<CBurgInfo> CBurgInfo::makeFallback() {
    auto castle = std::make_shared<CBurgInfo>();
    castle->name_ = "Unbekannt";
    castle->setAttribute("Name", CValue(castle->name_));
    return castle;
}

std::shared_ptr<CBurgInfo> CBurgInfo::fromEntry(const CConfigFile& config) {
    auto castle = std::make_shared<CBurgInfo>();
    castle->name_ = config.text(0);
    castle->size_ = config.integer(1);
    castle->bonus_ = config.integer(2);
    castle->setAttribute("Name", CValue(castle->name_));
    castle->setAttribute("Groesse", CValue(static_cast<int32_t>(castle->size_)));
    castle->setAttribute("Bonus", CValue(static_cast<int32_t>(castle->bonus_)));
    return castle;
}

}  // namespace tavelin
