// The rule record of one item (chapter "Things"): its weight, what it can
// carry and its plural name.
//
// Scripts read items through THINGS["Pferd"].Gewicht, so the record is a
// block whose attributes the generic lookup finds; the weight and capacity
// are also kept as plain numbers because every unit weight of a report adds
// them up and should not go through an attribute lookup per item.
#pragma once

#include <memory>
#include <string>

#include "block/block_base.h"

namespace tavelin {

class CConfigFile;

class CGegenstandsInfo : public CBlockBase {
  public:
    // An empty record.
    CGegenstandsInfo();
    ~CGegenstandsInfo() override;

    // The fallback record: only `Name` = "Unbekannt".
    static std::shared_ptr<CGegenstandsInfo> makeFallback();

    // The record of the reader's current entry: 0 name, 1 weight,
    // 2 capacity (optional, kept only above 0), 3 plural (optional).
    static std::shared_ptr<CGegenstandsInfo> fromEntry(const CConfigFile& config);

    const std::string& name() const { return name_; }
    // `Gewicht`; 0 when not given.
    double weight() const { return weight_; }
    // `Kapazität`; 0 when the item carries nothing.
    double capacity() const { return capacity_; }

  private:
    std::string name_;
    double weight_ = 0;
    double capacity_ = 0;
};

}  // namespace tavelin
