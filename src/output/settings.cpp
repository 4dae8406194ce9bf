// The process-wide run settings.
#include "output/settings.h"

namespace tavelin {

RunSettings& settings() {
    static RunSettings instance;
    return instance;
}

}  // namespace tavelin
