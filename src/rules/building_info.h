// The rule record of one building type (chapter "Buildings").
//
// An entry is a type name followed by value/name pairs and named groups of
// further pairs ("unterhalt", 100, "silber"). The groups become sub-blocks
// of class "BuildingSubObject", so the generic path lookup that scripts use
// reads "kapazitaet" and "unterhalt.silber" alike; the program reads the
// same paths through the accessors below.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "block/block_base.h"

namespace tavelin {

class CConfigFile;

class CBuildingInfo : public CBlockBase {
  public:
    // An empty record.
    CBuildingInfo();
    ~CBuildingInfo() override;

    // The fallback record: only `Name` = "Unbekannt".
    static std::shared_ptr<CBuildingInfo> makeFallback();

    // The record of the reader's current entry.
    static std::shared_ptr<CBuildingInfo> fromEntry(const CConfigFile& config);

    const std::string& name() const { return name_; }
    // The integer at a path such as "kapazitaet" or "unterhalt.silber";
    // `fallback` when the rule does not give it.
    int pathInt(std::string_view path, int fallback = 0) const;
    // "kapazitaet": persons the building holds; `fallback` when not given.
    int capacity(int fallback = 0) const { return pathInt("kapazitaet", fallback); }
    // "einheiten": units the building holds; `fallback` when not given.
    int unitCapacity(int fallback = 0) const { return pathInt("einheiten", fallback); }
    // "unterhalt.silber": weekly upkeep (negative: per size point).
    int upkeepSilver() const { return pathInt("unterhalt.silber", 0); }

  private:
    std::string name_;
};

}  // namespace tavelin
