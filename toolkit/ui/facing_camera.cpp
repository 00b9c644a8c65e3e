/*
 * Copies the main camera's rotation in the late update; with no main camera the object keeps its
 * rotation.
 */
#include "toolkit/ui/facing_camera.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"

namespace toolkit {

void FacingCamera::lateUpdate() {
    if (const engine::Camera* camera = engine::Camera::main(scene()))
        transform().setRotation(camera->transform().rotation());
}

}  // namespace toolkit
