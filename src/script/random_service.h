// The random-number service behind the script function random().
//
// The generator is MT11213B, a Mersenne Twister with a state of 351 words,
// small enough to be cheap and well known enough that a sequence can be
// checked against other implementations. It is seeded once per run, at the
// first number: with --rseed when the command line gave one, else from the
// clock. The seed goes to "trace" as "Random used, seed: 0x..." so that a
// run whose scripts drew numbers can be repeated exactly with --rseed.
#pragma once

#include <cstdint>
#include <random>

namespace tavelin {

using Mt11213b =
    std::mersenne_twister_engine<uint32_t, 32, 351, 175, 19, 0xCCAB8EE7u, 11, 0xFFFFFFFFu, 7,
                                 0x31B6AB00u, 15, 0xFFE50000u, 17, 1812433253u>;

// The next number, from 0 to 2147483647 (the generator's output masked to
// 31 bits); seeds the generator first on the first call of the run.
int32_t randomNumber();

// Seeds now with `seed` and writes the seed line; later calls of
// randomNumber() go on from there without seeding again.
void seedRandom(unsigned long seed);

// Whether the generator has been seeded in this run.
bool randomSeeded();

// Test support: back to unseeded.
void resetRandomService();

}  // namespace tavelin
