#include "game/autoplay/lunge.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace game {
namespace {

// Kept off the sweep's edge: the enemy moves a little over the lunge's steps.
constexpr float kEdgeMargin = 0.15f;
// A missed enemy this near the landing (centre to centre, units) is beside it.
constexpr float kBesideLanding = 2.0f;

}  // namespace

LungeMeeting MeetLunge(const LungeReach& reach, engine::Vec3 knight, engine::Vec3 forward,
                       engine::Vec3 enemy, float radius) {
    const engine::Vec3 flatForward(forward.x, 0.0f, forward.z);
    if (glm::dot(flatForward, flatForward) < 1e-8f || reach.distance <= 0)
        return LungeMeeting::Clear;
    const engine::Vec3 ahead = glm::normalize(flatForward);
    const engine::Vec3 offset(enemy.x - knight.x, 0.0f, enemy.z - knight.z);
    // The nearest point of the shield centre's path, on the ground plane.
    const float along =
        std::clamp(glm::dot(offset, ahead), reach.shieldAhead, reach.shieldAhead + reach.distance);
    const float gap = glm::length(offset - ahead * along);
    const float touch = reach.sweepRadius + radius;
    if (gap <= touch - kEdgeMargin) return LungeMeeting::Rams;
    if (gap <= touch) return LungeMeeting::Grazes;
    return glm::length(offset - ahead * reach.distance) < kBesideLanding ? LungeMeeting::LandsBeside
                                                                         : LungeMeeting::Clear;
}

}  // namespace game
