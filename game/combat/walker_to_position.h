#pragma once
// Steers a Walker towards a target every frame until it is within 0.1 units (horizontally);
// the player walks into the win zone with it after a win.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class Walker;

class WalkerToPosition : public engine::Component {
public:
    engine::Ref<Walker> walker;
    // Where to go; empty: idle.
    engine::Ref<engine::GameObject> target;
    // Scale of the steering vector; the walking speed is a full joystick deflection's whatever
    // its positive value.
    float moveSpeed = 1;

    void FollowTarget(engine::GameObject* newTarget);

    void visitFields(engine::FieldVisitor& v) override;
    void update() override;

private:
    // Steers towards the target; false once arrived (the walker is stopped).
    bool steer();
};

}  // namespace game
