#include "game/autoplay/lunge.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace game {
namespace {

// Kept off the shield's side edges: a glancing touch there is not sure to register.
constexpr float kSideMargin = 0.25f;

}  // namespace

LungeMeeting MeetLunge(const LungeReach& reach, engine::Vec3 knight, engine::Vec3 forward,
                       engine::Vec3 enemy, float radius) {
    const engine::Vec3 flatForward(forward.x, 0.0f, forward.z);
    if (glm::dot(flatForward, flatForward) < 1e-8f) return LungeMeeting::Clear;
    const engine::Vec3 ahead = glm::normalize(flatForward);
    const engine::Vec3 offset(enemy.x - knight.x, 0.0f, enemy.z - knight.z);
    const float along = glm::dot(offset, ahead);
    const float across = std::fabs(offset.x * ahead.z - offset.z * ahead.x);
    const float halfDepth = reach.shieldHalfDepth + radius;
    const float lastSpot = reach.distance + reach.shieldAhead;
    // In the way: anywhere the knight's body or shield sweeps over.
    if (along < -radius || along > lastSpot + halfDepth ||
        across > reach.shieldHalfWidth + radius) {
        const engine::Vec3 fromLanding = offset - ahead * reach.distance;
        const float firstReach = std::fmin(reach.step, reach.distance) + reach.shieldAhead;
        return glm::length(fromLanding) < firstReach - halfDepth ? LungeMeeting::LandsBeside
                                                                 : LungeMeeting::Clear;
    }
    if (across <= reach.shieldHalfWidth + radius - kSideMargin && reach.step > 0) {
        for (float moved = reach.step;; moved += reach.step) {
            const float spot = std::fmin(moved, reach.distance) + reach.shieldAhead;
            if (std::fabs(along - spot) <= halfDepth) return LungeMeeting::Rams;
            if (moved >= reach.distance) break;
        }
    }
    return LungeMeeting::PassesThrough;
}

}  // namespace game
