#include "sdk/brio/progression_score.h"

#include <cmath>
#include <limits>

namespace sdk {

std::int32_t ProgressionScore(float score) {
    using Limits = std::numeric_limits<std::int32_t>;
    if (std::isnan(score)) return 0;
    // 2^31 is the first float past the largest int32; -2^31 itself converts exactly.
    if (score >= 2147483648.0f) return Limits::max();
    if (score <= -2147483648.0f) return Limits::min();
    return static_cast<std::int32_t>(score);
}

}  // namespace sdk
