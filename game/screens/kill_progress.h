#pragma once
// The share of the level's enemies killed, 0 to 1, and the same in whole percent (truncated).
// A level with nothing to kill shows 0 rather than a division by zero.
#include <cstdint>

namespace game {

float KillRatio(std::int32_t killed, std::int32_t toKill);
std::int64_t KillPercent(float ratio);

}  // namespace game
