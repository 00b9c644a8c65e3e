#pragma once
// The lunge of the player's melee attack: moves the transform straight to a point `distance`
// ahead, at most `speed` units a second in the physics step, and reports its arrival. It moves
// the transform directly, not through the rigid body, so each step's move is swept by the
// `rammer` (the raised full shield) before it is made: nothing on the way is passed unharmed.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/types.h"

namespace game {

class AttackOnCollision;

class Dasher : public engine::Component {
public:
    float speed = 100;
    float distance = 3;
    bool isDashing = false;
    engine::Vec3 targetPosition{0.0f};
    // Rams what lies on each step's path while it is active; may be empty.
    engine::Ref<AttackOnCollision> rammer;
    // Called once when the lunge arrives.
    std::function<void()> DashDone;

    // Starts a lunge from the current position; a lunge under way restarts with the new
    // callback.
    void Dash(std::function<void()> dashDone);

    void visitFields(engine::FieldVisitor& v) override;
    void fixedUpdate() override;
};

}  // namespace game
