// Interim run sequence; the driver module builds the full one.
#include "driver/run.h"

namespace tavelin {

int runMain(int, char**, char**) { return 0; }

}  // namespace tavelin
