// The rule record of one castle stage (chapter "Castles"): the stage name,
// the size from which a castle is of that stage, and the wage bonus the
// stage gives the region's peasants.
#pragma once

#include <memory>
#include <string>

#include "block/block_base.h"

namespace tavelin {

class CConfigFile;

class CBurgInfo : public CBlockBase {
  public:
    // An empty record.
    CBurgInfo();
    ~CBurgInfo() override;

    // The fallback record: only `Name` = "Unbekannt".
    static std::shared_ptr<CBurgInfo> makeFallback();

    // The record of the reader's current entry: 0 name, 1 size, 2 bonus.
    static std::shared_ptr<CBurgInfo> fromEntry(const CConfigFile& config);

    const std::string& name() const { return name_; }
    // `Groesse`: a castle larger than this is at least of this stage.
    int size() const { return size_; }
    // `Bonus`: the wage bonus of a region whose largest castle has the stage.
    int bonus() const { return bonus_; }

  private:
    std::string name_;
    int size_ = 0;
    int bonus_ = 0;
};

}  // namespace tavelin
