#pragma once
// A run's score as progression events carry it: a 32-bit integer, truncated toward zero.
#include <cstdint>

namespace sdk {

// Beyond the 32-bit range the nearest end; NaN is 0.
std::int32_t ProgressionScore(float score);

}  // namespace sdk
