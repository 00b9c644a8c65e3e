#include "game/combat/dasher.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/vector.h"

namespace game {

void Dasher::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "speed", speed);
    engine::visit(v, "distance", distance);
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
    const engine::Vec3 position =
        engine::moveTowards(transform().position(), targetPosition, speed * time().fixedDeltaTime);
    transform().setPosition(position);
    if (!engine::approxEqual(position, targetPosition)) return;
    if (DashDone) DashDone();
    isDashing = false;
}

}  // namespace game
