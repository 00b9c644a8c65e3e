/*
 * Measures a drag from a stored centre and turns it into a direction and a strength. ResetMove has
 * to be called at each press, because GetMove measures from whatever centre was stored last.
 * Distances scale with the screen height, so the same fraction of the screen gives the same
 * strength at any resolution.
 */
#include "game/flow/touch/joystick_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"

namespace game {
namespace {
// The portrait window's height, for a scene without an input service.
constexpr float kDefaultScreenHeight = 960;
}  // namespace

void JoystickController::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "maxScreenRatio", maxScreenRatio);
    engine::visit(v, "deadZoneRatio", deadZoneRatio);
    engine::visit(v, "outsideDeadZoneRatio", outsideDeadZoneRatio);
}

float JoystickController::screenHeight() const {
    const engine::Input* input = scene().service<engine::Input>();
    return input ? static_cast<float>(input->screenHeight()) : kDefaultScreenHeight;
}

void JoystickController::ResetMove(engine::Vec3 screenPosition) {
    refMouse_ = engine::Vec2(screenPosition.x, screenPosition.y);
    // Keeps the previous drag's move from being read between a new press and its first GetMove.
    lastMove_ = engine::Vec2(0.0f);
}

std::pair<engine::Vec2, float> JoystickController::GetMove(engine::Vec3 screenPosition) {
    const engine::Vec2 delta = engine::Vec2(screenPosition.x, screenPosition.y) - refMouse_;
    const float height = screenHeight();
    const float max = maxScreenRatio * height;
    const float dead = deadZoneRatio * height;
    const float length = std::sqrt(delta.x * delta.x + delta.y * delta.y);
    // A maximum at or inside the dead zone makes any drag past it full strength.
    const float span = max - dead;
    // At height 960 with the default ratios, max is 96, dead 19.2 and span 76.8, so a drag of 57.6
    // gives 38.4 / 76.8 = 0.5.
    const float ratio =
        span > 0 ? std::clamp((length - dead) / span, 0.0f, 1.0f) : (length > dead ? 1.0f : 0.0f);
    // A drag of length 0 has no direction, and dividing by it would give NaN.
    const engine::Vec2 move = length > 0 ? delta / length * ratio : engine::Vec2(0.0f);
    lastMove_ = move;
    return {move, ratio};
}

}  // namespace game
