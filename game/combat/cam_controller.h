#pragma once
// The follow camera: keeps the rig on the player with a smooth lag, after all frame updates,
// and widens the camera's field of view while the player stands behind its full shield. The
// camera itself, with its offset and angle, is a child of the rig.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/types.h"
#include "game/flow/run/run_player.h"

namespace engine {
class Animator;
class Camera;
}  // namespace engine

namespace game {

class Player;

class CamController : public engine::Component, public RunCamera {
public:
    engine::Ref<engine::Camera> cam;
    // The rig's animator, bool "IsWin".
    engine::Ref<engine::Animator> animator;
    // What the rig follows; empty: no following.
    engine::Ref<engine::GameObject> followTarget;
    float smoothTime = 0.2f;
    engine::Vec3 posVelocity{0.0f};
    engine::Ref<Player> player;
    float targetFov = 0;
    float fovVelocity = 0;
    float fieldOfViewRunning = 60;
    float fieldOfViewNotMoving = 75;
    float fovSmoothTime = 0.2f;

    // The rig jumps onto the new player, with the running field of view.
    void SetPlayer(RunPlayer& currentPlayer) override;
    void FollowTarget(engine::GameObject* target);
    void SetWin(bool isWin);

    void visitFields(engine::FieldVisitor& v) override;
    void lateUpdate() override;
};

}  // namespace game
