// The radix sort of packed keys; see radix_sort.h.
#include "report/radix_sort.h"

#include <algorithm>

namespace tavelin {

void radixSortFrom(std::vector<uint64_t>& keys, unsigned from) {
    if (keys.size() < 2) return;
    // Collects the bits in which some key departs from the first; the others cannot affect the
    // order.
    uint64_t differ = 0;
    for (uint64_t key : keys) differ |= key ^ keys.front();
    constexpr unsigned kBits = 11;
    constexpr uint64_t kMask = (uint64_t{1} << kBits) - 1;
    // The range test comes first because shifting a 64-bit value by 64 or more is undefined.
    if (from >= 64 || (differ >> from) == 0) return;
    std::vector<uint64_t> other(keys.size());
    std::vector<uint32_t> counts(size_t{1} << kBits);
    for (unsigned shift = from; shift < 64 && (differ >> shift) != 0; shift += kBits) {
        std::fill(counts.begin(), counts.end(), 0u);
        for (uint64_t key : keys) ++counts[(key >> shift) & kMask];
        uint32_t sum = 0;
        // Turns counts into start positions: 2, 0, 3 becomes 0, 2, 2.
        for (uint32_t& c : counts) {
            const uint32_t n = c;
            c = sum;
            sum += n;
        }
        // Reading front to back keeps keys with equal digits in the order earlier passes gave
        // them.
        for (uint64_t key : keys) other[counts[(key >> shift) & kMask]++] = key;
        keys.swap(other);
    }
}

}  // namespace tavelin
