// Region resource rules from one "Resources" entry.
#include "rules/resource_info.h"

#include "config/config_file.h"

namespace tavelin {

CResourceInfo resourceFromEntry(const CConfigFile& config) {
    return CResourceInfo{config.text(0), config.real(1)};
}

}  // namespace tavelin
