/*
 * Walks a Walker to a target object by feeding it steering input until it arrives. FollowTarget
 * sets the goal and steers right away; update then steers again each frame, which follows a moving
 * target, and drops the target once steer reports arrival or finds the walker or goal gone.
 */
#include "game/combat/walker_to_position.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "game/combat/walker.h"

namespace game {
namespace {
constexpr float kArrivalDistance = 0.1f;
}  // namespace

void WalkerToPosition::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "walker", walker);
    engine::visit(v, "target", target);
    engine::visit(v, "moveSpeed", moveSpeed);
}

void WalkerToPosition::FollowTarget(engine::GameObject* newTarget) {
    target = engine::Ref<engine::GameObject>(newTarget);
    Walker* w = walker.get();
    if (!w || !newTarget) return;
    const engine::Vec3 offset = newTarget->transform().position() - w->transform().position();
    // Walker reads ground steering from x and y, so the world's z goes into y.
    const engine::Vec3 steering(offset.x, offset.z, 0.0f);
    const float length = glm::length(steering);
    w->InputMove(length > 0 ? steering / length * moveSpeed : steering, 1.0f);
}

bool WalkerToPosition::steer() {
    Walker* w = walker.get();
    engine::GameObject* goal = target.get();
    if (!w || !goal) return false;
    const engine::Vec3 from = w->transform().position();
    const engine::Vec3 to = goal->transform().position();
    // The goal takes the walker's height, so a difference in height cannot prevent arrival.
    const engine::Vec3 offset = engine::Vec3(to.x, from.y, to.z) - from;
    const float length = glm::length(offset);
    if (length <= kArrivalDistance) {
        w->StopMove();
        return false;
    }
    // The length is above 0.1 here, so the division cannot meet zero.
    w->InputMove(engine::Vec3(offset.x, offset.z, 0.0f) / length * moveSpeed, 1.0f);
    return true;
}

void WalkerToPosition::update() {
    if (!target) return;
    if (!steer()) target.reset();
}

}  // namespace game
