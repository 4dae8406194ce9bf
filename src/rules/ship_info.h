// Ship types (chapter "Ships"): what a ship of a type carries and how large
// it is when finished, and the capacity of a ship entry of a report.
//
// Reports name ship types the game knows but a configuration file may lack,
// so an unlisted type still gets the capacity of the type its first letter
// suggests (Boot, Drachenschiff, Galeone, Karavelle, Langboot, Trireme).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tavelin {

class CConfigFile;

struct CShipInfo {
    std::string name;
    int capacity = 0;  // field 1
    int fullSize = 0;  // field 5

    // The rule of the reader's current entry.
    static std::shared_ptr<CShipInfo> fromEntry(const CConfigFile& config);
};

// The capacity of one ship of `type`: the listed capacity, else the one the
// type's first letter suggests, 0 for no type or an unknown letter.
int shipTypeCapacity(std::string_view type);

// The capacity of a ship entry of a report: `count` ships of `type` with
// `damagePercent` damage, (100 - damage) * (type capacity * count) / 100.
int64_t shipCapacity(std::string_view type, int count, int damagePercent);

// The full size of a finished ship of `type`; 0 for no type or an unlisted
// type.
int shipFullSize(std::string_view type);

}  // namespace tavelin
