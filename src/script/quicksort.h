// The quicksort behind #sort, on indices, so that the caller decides what an
// element is and how two compare (a script less-function compares by index).
//
// Hoare partitioning with the first element of a range as the pivot, whose
// index follows it through the swaps. The order of equal elements, and the
// sequence of comparisons a less-function sees, follow from exactly this
// scheme, so it is kept as it is even though it is quadratic on sorted input.
// The smaller part is sorted by recursion and the larger one by the loop, so
// the stack stays logarithmic for any input.
#pragma once

#include <cstddef>
#include <functional>

namespace tavelin {

// Sorts the indices [0, size): less(a, b) compares the elements at a and b,
// swap(a, b) exchanges them. An exception from either ends the sort.
void hoareQuicksort(size_t size, const std::function<bool(size_t, size_t)>& less,
                    const std::function<void(size_t, size_t)>& swap);

}  // namespace tavelin
