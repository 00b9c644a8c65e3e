#include "game/screens/kill_progress.h"

#include <algorithm>
#include <cmath>

namespace game {

float KillRatio(std::int32_t killed, std::int32_t toKill) {
    if (toKill <= 0) return 0;
    return std::clamp(float(killed) / float(toKill), 0.0f, 1.0f);
}

std::int64_t KillPercent(float ratio) {
    if (!(ratio > 0)) return 0;  // NaN too: converting it to an integer is undefined
    return std::int64_t(std::trunc(std::fmin(ratio, 1.0f) * 100));
}

}  // namespace game
