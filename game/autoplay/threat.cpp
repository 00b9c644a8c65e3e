/*
 * Works out in closed form when a bullet in straight flight is closest to the knight, ignoring
 * height, and keeps the soonest approach that passes the limits.
 */
#include "game/autoplay/threat.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace game {
namespace {

engine::Vec3 flat(engine::Vec3 v) {
    return {v.x, 0.0f, v.z};
}

}  // namespace

std::optional<Threat> IncomingThreat(engine::Vec3 knight, std::span<const BulletView> bullets,
                                     const ThreatLimits& limits) {
    std::optional<Threat> earliest;
    for (const BulletView& bullet : bullets) {
        const engine::Vec3 offset = flat(bullet.position - knight);
        const engine::Vec3 velocity = flat(bullet.velocity);
        const float speedSquared = glm::dot(velocity, velocity);
        // Keeps the divisions by speedSquared below meaningful: under about 0.001 units a second
        // over the ground, a bullet has no usable direction or arrival time.
        if (speedSquared <= 1e-6f) continue;
        const float closing = glm::dot(offset, velocity);
        // Flying away, or already past: out of the shield's business.
        if (closing >= 0) continue;
        // An offset of (0, 0, 10) at velocity (0, 0, -20) gives closing -200 and speedSquared 400,
        // so 0.5 s, inside the default horizon of 0.7.
        const float time = -closing / speedSquared;
        if (time > limits.horizon) continue;
        const engine::Vec3 nearest = offset + velocity * time;
        if (glm::dot(nearest, nearest) > limits.reach * limits.reach) continue;
        if (earliest && earliest->time <= time) continue;
        earliest = Threat{time, -velocity / std::sqrt(speedSquared)};
    }
    return earliest;
}

}  // namespace game
