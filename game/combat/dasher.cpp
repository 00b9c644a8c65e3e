/*
 * Moves an object along a straight lunge, one physics step at a time. Dash fixes the end point
 * once, so turning during the lunge does not bend it, and fixedUpdate walks towards it until it
 * arrives.
 */
#include "game/combat/dasher.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/vector.h"
#include "game/combat/attack_on_collision.h"

namespace game {

void Dasher::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "speed", speed);
    engine::visit(v, "distance", distance);
    engine::visit(v, "rammer", rammer);
    engine::visit(v, "isDashing", isDashing, engine::kFieldRuntime);
    engine::visit(v, "targetPosition", targetPosition, engine::kFieldRuntime);
}

void Dasher::Dash(std::function<void()> dashDone) {
    DashDone = std::move(dashDone);
    targetPosition = transform().position() + transform().forward() * distance;
    isDashing = true;
}

void Dasher::fixedUpdate() {
    if (!isDashing) return;
    // Never overshoots: at speed 100 and a step of 0.02 s, a distance of 3 takes a move of 2, then
    // one of 1.
    const engine::Vec3 position =
        engine::moveTowards(transform().position(), targetPosition, speed * time().fixedDeltaTime);
    // Sweeps before the move, while the transform still stands at the start of the step.
    if (AttackOnCollision* ram = rammer.get(); ram && ram->isActiveAndEnabled())
        ram->Sweep(position - transform().position());
    if (!isDashing) return;  // a ram's listener ended the lunge
    transform().setPosition(position);
    if (!engine::approxEqual(position, targetPosition)) return;
    if (DashDone) DashDone();
    isDashing = false;
}

}  // namespace game
