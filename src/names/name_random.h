// The random source of the name generator.
//
// Names are drawn from the C library's generator, reseeded from the clock
// whenever a rule file is loaded. It is deliberately not the generator of
// the script function random(): drawing names must not shift the sequence
// that --rseed makes repeatable for scripts. Tests seed it directly.
#pragma once

namespace tavelin {

// The next number, from 0 to RAND_MAX.
int nameRandom();
// Seeds with the current time in seconds (every rule file load).
void seedNameRandomFromClock();
// Seeds with a fixed value (tests).
void seedNameRandom(unsigned seed);

}  // namespace tavelin
