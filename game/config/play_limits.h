#pragma once
// The limits of the gameplay numbers content may set: beyond them a level cannot be played
// (a player who cannot move, a bullet that crosses the level in one frame, an enemy that dies
// before it is hit). Loading refuses a value outside them, so the validator does too.
#include "engine/core/fields.h"

namespace game {

// Metres per second.
inline constexpr engine::Limits<float> kSpeedLimits{0.01f, 1000.0f};
// Metres.
inline constexpr engine::Limits<float> kDistanceLimits{0.01f, 10000.0f};
// Seconds of a wait or a cooldown.
inline constexpr engine::Limits<float> kDurationLimits{0.0f, 3600.0f};
inline constexpr engine::Limits<int> kHitPointLimits{1, 1000000};
// Levels of a band and other counts of things.
inline constexpr engine::Limits<int> kCountLimits{1, 1000000};

}  // namespace game
