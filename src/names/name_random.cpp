// The name generator's random source: the C library generator behind a
// seam, so that no other module touches its global state by accident.
#include "names/name_random.h"

#include <cstdlib>
#include <ctime>

namespace tavelin {

int nameRandom() {
    return std::rand();
}

void seedNameRandomFromClock() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

void seedNameRandom(unsigned seed) {
    std::srand(seed);
}

}  // namespace tavelin
