// A stable sort of 64-bit keys by their high bits.
//
// The loader and the databases sort hundreds of thousands of packed keys
// (coordinates or unit numbers above a position in reading order). A
// least-significant-digit radix sort does that in a few linear passes, and
// because it is stable, keys equal in their high bits keep the order of
// their low bits without sorting those.
#pragma once

#include <cstdint>
#include <vector>

namespace tavelin {

// Sorts the keys stably by their bits from `from` up, eleven bits a pass;
// the passes stop above the highest bit in which the keys differ.
void radixSortFrom(std::vector<uint64_t>& keys, unsigned from);

}  // namespace tavelin
