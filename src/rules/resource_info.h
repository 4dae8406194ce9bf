// Region resources (chapter "Resources"): how many workplaces one unit of a
// resource takes from a region. The region economy walks this table in key
// order and subtracts from the terrain's workplaces.
#pragma once

#include <map>
#include <string>

namespace tavelin {

class CConfigFile;

struct CResourceInfo {
    std::string name;
    double workplaces = 0;  // field 1, per unit of the resource
};

struct CResourceTable {
    // lookupKey(name) -> rule, ascending key order. Always holds "unknown"
    // with 0 workplaces.
    std::map<std::string, CResourceInfo> entries;
    // True when the chapter gave at least one entry (the economy then uses
    // the table instead of its built-in tree rule).
    bool fromChapter = false;
};

// The rule of the reader's current entry.
CResourceInfo resourceFromEntry(const CConfigFile& config);

}  // namespace tavelin
