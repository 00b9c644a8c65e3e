/*
 * Selects the middle of its own copy of the values without fully sorting it, leaving the caller's
 * order untouched.
 */
#include "engine/math/median.h"

#include <algorithm>

namespace engine {

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    const size_t mid = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + mid, values.end());
    if (values.size() % 2 == 1) return values[mid];
    // nth_element left nothing larger before mid, so the maximum there is the lower middle: 4, 1,
    // 3, 2 gives 2 and 3, hence 2.5.
    const double below = *std::max_element(values.begin(), values.begin() + mid);
    return (below + values[mid]) / 2;
}

}  // namespace engine
