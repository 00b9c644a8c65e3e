#pragma once
// When an enemy bullet will reach the knight: each bullet flies straight at its velocity, and
// one that passes within reach of the knight's centre (on the ground plane) before the horizon
// is a threat. The earliest threat is the one the shield must face.
#include <optional>
#include <span>

#include "engine/math/types.h"

namespace game {

struct BulletView {
    engine::Vec3 position{0.0f};
    engine::Vec3 velocity{0.0f};
};

struct ThreatLimits {
    // Distance from the knight's centre at which a bullet hits (body, shield and a margin).
    float reach = 1.0f;
    // How far ahead to look, seconds.
    float horizon = 0.7f;
};

struct Threat {
    float time = 0;                 // seconds until the bullet is closest
    engine::Vec3 from{0.0f, 0, 1};  // unit horizontal direction the bullet comes from
};

std::optional<Threat> IncomingThreat(engine::Vec3 knight, std::span<const BulletView> bullets,
                                     const ThreatLimits& limits = {});

}  // namespace game
