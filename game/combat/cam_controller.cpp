/*
 * Eases the rig towards its target and the camera's field of view towards one of two angles.
 * SetPlayer places the rig at once and clears its velocity; from then on lateUpdate carries
 * posVelocity and fovVelocity from frame to frame. FollowTarget changes what is followed without a
 * jump and leaves `player` alone, so that player's shield still decides the field of view.
 */
#include "game/combat/cam_controller.h"

#include "engine/animation/animator.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/vector.h"
#include "engine/render/camera.h"
#include "game/combat/player.h"

namespace game {

void CamController::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "cam", cam);
    engine::visit(v, "animator", animator);
    engine::visit(v, "followTarget", followTarget);
    engine::visit(v, "smoothTime", smoothTime);
    // This and the other runtime fields are working state of the smoothing, not settings.
    engine::visit(v, "posVelocity", posVelocity, engine::kFieldRuntime);
    engine::visit(v, "player", player);
    engine::visit(v, "targetFov", targetFov, engine::kFieldRuntime);
    engine::visit(v, "fovVelocity", fovVelocity, engine::kFieldRuntime);
    engine::visit(v, "fieldOfViewRunning", fieldOfViewRunning);
    engine::visit(v, "fieldOfViewNotMoving", fieldOfViewNotMoving);
    engine::visit(v, "fovSmoothTime", fovSmoothTime);
}

void CamController::SetPlayer(RunPlayer& currentPlayer) {
    // A RunPlayer that is not a Player gives null here: both references are emptied, the rig stays
    // where it is and following stops.
    Player* newPlayer = dynamic_cast<Player*>(&currentPlayer);
    player = engine::Ref<Player>(newPlayer);
    followTarget = engine::Ref<engine::GameObject>(newPlayer ? &newPlayer->gameObject() : nullptr);
    if (newPlayer) transform().setPosition(newPlayer->transform().position());
    // Speed left over from the last chase would make the rig drift off its new place.
    posVelocity = engine::Vec3(0.0f);
    if (engine::Camera* camera = cam.get()) camera->fieldOfView = fieldOfViewRunning;
    // Matters only while nothing is followed, since with a target lateUpdate chooses targetFov
    // anew each frame.
    targetFov = fieldOfViewNotMoving;
}

void CamController::FollowTarget(engine::GameObject* target) {
    followTarget = engine::Ref<engine::GameObject>(target);
}

void CamController::SetWin(bool isWin) {
    if (engine::Animator* rigAnimator = animator.get()) rigAnimator->SetBool("IsWin", isWin);
}

void CamController::lateUpdate() {
    const float dt = time().deltaTime;
    if (const engine::GameObject* target = followTarget.get()) {
        const Player* followed = player.get();
        // Without a player the running angle applies, even when some other object is being
        // followed.
        targetFov =
            followed && followed->IsFullyShielded() ? fieldOfViewNotMoving : fieldOfViewRunning;
        transform().setPosition(engine::smoothDamp(transform().position(),
                                                   target->transform().position(), posVelocity,
                                                   smoothTime, engine::kNoSpeedLimit, dt));
    }
    // Kept outside the target check, so that a change of angle already under way finishes after
    // the target is gone.
    if (engine::Camera* camera = cam.get())
        camera->fieldOfView = engine::smoothDamp(camera->fieldOfView, targetFov, fovVelocity,
                                                 fovSmoothTime, engine::kNoSpeedLimit, dt);
}

}  // namespace game
