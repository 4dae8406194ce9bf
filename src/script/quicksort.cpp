// The quicksort behind #sort; see quicksort.h for why it is built this way.
#include "script/quicksort.h"

namespace tavelin {
namespace {

void sortRange(size_t lo, size_t hi, const std::function<bool(size_t, size_t)>& less,
               const std::function<void(size_t, size_t)>& swap) {
    while (lo < hi) {
        size_t pivot = lo, i = lo, j = hi;
        while (i <= j) {
            while (i < hi && less(i, pivot)) ++i;
            while (j > lo && less(pivot, j)) --j;
            if (i > j) break;
            if (i != j) {
                swap(i, j);
                if (pivot == i)
                    pivot = j;
                else if (pivot == j)
                    pivot = i;
            }
            ++i;
            if (j == 0) break;
            --j;
        }
        // [lo, j] and [i, hi]; j < i here, and either part may be empty
        // (j == lo - 1 or i == hi + 1), so sizes are counted without
        // unsigned wrap-around.
        size_t left = j >= lo ? j - lo + 1 : 0;
        size_t right = i <= hi ? hi - i + 1 : 0;
        if (left < right) {
            if (left > 1) sortRange(lo, j, less, swap);
            lo = i;
        } else {
            if (right > 1) sortRange(i, hi, less, swap);
            if (left <= 1) break;
            hi = j;
        }
    }
}

}  // namespace

void hoareQuicksort(size_t size, const std::function<bool(size_t, size_t)>& less,
                    const std::function<void(size_t, size_t)>& swap) {
    if (size > 1) sortRange(0, size - 1, less, swap);
}

}  // namespace tavelin
