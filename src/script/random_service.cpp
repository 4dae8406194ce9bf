// The random-number service; see random_service.h.
#include "script/random_service.h"

#include <chrono>

#include "output/format.h"
#include "output/output.h"
#include "output/settings.h"

namespace tavelin {
namespace {

// Keeps one process-wide generator together with the flag that says whether it has a seed. The
// first number drawn seeds it through seedRandom(), unless an explicit call came earlier; both
// ways write the trace line.
struct RandomState {
    Mt11213b engine;
    bool seeded = false;
};

RandomState& randomState() {
    static RandomState s;
    return s;
}

// A seed that differs from run to run: the clock's ticks folded to 32 bits.
unsigned long clockSeed() {
    auto ticks = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    return static_cast<unsigned long>((ticks ^ (ticks >> 32)) & 0xFFFFFFFFu);
}

}  // namespace

void seedRandom(unsigned long seed) {
    RandomState& s = randomState();
    s.engine.seed(static_cast<uint32_t>(seed));
    s.seeded = true;
    trace(formatText("Random used, seed: 0x%lX\n", seed));
}

int32_t randomNumber() {
    RandomState& s = randomState();
    if (!s.seeded) seedRandom(settings().randomSeed.value_or(clockSeed()));
    // Clearing the top bit keeps the cast from going negative: 0xFFFFFFFF becomes 2147483647.
    return static_cast<int32_t>(s.engine() & 0x7FFFFFFFu);
}

bool randomSeeded() {
    return randomState().seeded;
}

void resetRandomService() {
    // Clearing the flag makes the next number choose and trace a seed again.
    randomState().engine.seed(Mt11213b::default_seed);
    randomState().seeded = false;
}

}  // namespace tavelin
