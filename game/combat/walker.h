#pragma once
// Drives the character's rigid body: a steering direction and a strength (from the joystick,
// through the player) become a target velocity, reached every physics step; the body is kept
// on the ground plane y = 0 and turned towards where it moves.
//
// The ground plane holds the body from above only: a body pushed up is put back, while a body
// below the plane keeps its vertical velocity, so that one that walks off the ground falls.
#include "engine/core/ref.h"
#include "engine/math/types.h"
#include "game/config/core_behaviour.h"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine

namespace game {

class Walker : public CoreBehaviour {
public:
    // Receives the float "MoveSpeed", the length of the target velocity.
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Rigidbody> body;
    // How fast the facing turns towards the move direction, radians per second.
    float rotationSpeed = 0;

    // Multiplier on the maximum speed; nothing changes it.
    float SpeedRatio() const { return speedRatio_; }
    // The target velocity, units per second; its y is always 0.
    engine::Vec3 MoveSpeed() const { return moveSpeed_; }
    engine::Vec3 GetVelocity() const { return moveSpeed_; }

    // `moveDir`: x right and y forward on the ground; z takes part in the normalisation and is
    // dropped. A strength of 0.01 or less stops.
    void InputMove(engine::Vec3 moveDir, float ratio);
    void StopMove();

    void visitFields(engine::FieldVisitor& v) override;
    void onStart() override;
    void fixedUpdate() override;

private:
    void setMoveSpeedParameter();

    float speedRatio_ = 1;
    engine::Vec3 moveSpeed_{0.0f};
};

}  // namespace game
