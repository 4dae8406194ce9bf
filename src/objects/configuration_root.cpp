// The configuration root; see configuration_root.h.
#include "objects/configuration_root.h"

namespace tavelin {

CBlockBase& configurationRoot() {
    static CBlockBase& root = [] () -> CBlockBase& {
        static CBlockBase block("CConfigurationRoot", "CONFIG");
        block.markConfigurationRoot();
        return block;
    }();
    return root;
}

CValue lookupConfiguration(const ObjectPath& path, const CValue& defaultValue) {
    CValue value = CBlockBase::lookupFrom(&configurationRoot(), path, defaultValue, true);
    // The block lookup answers a missing table with its text; for scripts
    // it is a failure, so that the statement reports it.
    if (!path.empty() && value.isString()) {
        const int32_t type = findBlockType(path[0].name);
        const bool tableExists = type >= 0 && configurationRoot().subBlocksOfType(type);
        std::string missing = "Zugriff auf nicht existierendes Object '" + path[0].name + "'!";
        if (!tableExists && value.str() == missing) return CValue::error(std::move(missing));
    }
    return value;
}

}  // namespace tavelin
