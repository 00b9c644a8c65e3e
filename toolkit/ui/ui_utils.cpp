/*
 * Tests a screen point against the UI's hits, and turns a world position into an element's local
 * position by way of the main camera and the element's canvas.
 */
#include "toolkit/ui/ui_utils.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/screen_rect.h"
#include "toolkit/ui/ui_input_blocker.h"

namespace toolkit {

bool UIUtils::IsInputBlocked(const engine::Scene& scene, engine::Vec2 inputPos) {
    // Asked every frame on the main thread: the hits' storage is kept from call to call.
    static std::vector<engine::UiHit> hits;
    engine::hitTestAll(scene, inputPos, hits);
    for (const engine::UiHit& hit : hits) {
        if (!hit.object) continue;
        if (hit.object->getComponent<engine::Button>() ||
            hit.object->getComponent<UIInputBlocker>())
            return true;
    }
    return false;
}

bool UIUtils::AlignToWorldPosition(engine::Vec3 targetWorldPosition,
                                   engine::ScreenRect& uiObjectToAlign) {
    const engine::Camera* camera = engine::Camera::main(uiObjectToAlign.scene());
    const engine::Canvas* canvas =
        uiObjectToAlign.gameObject().getComponentInParent<engine::Canvas>();
    if (!camera || !canvas) return false;
    const engine::Vec3 v = camera->worldToViewportPoint(targetWorldPosition);
    // Written as a negation so that a depth that is not a number is turned away along with zero
    // and negative ones.
    if (!(v.z > 0)) return true;
    const engine::Vec2 size = canvas->rect().size();
    // Measured from the canvas centre: on an 800 by 600 canvas, a viewport point of (0.75, 0.5)
    // gives (200, 0).
    const engine::Vec2 s = engine::Vec2(v.x * size.x, v.y * size.y) - size * 0.5f;
    engine::Transform& ui = uiObjectToAlign.transform();
    const engine::Transform& canvasTransform = canvas->transform();
    const engine::Vec3 parentPos = ui.parent() ? ui.parent()->position() : engine::Vec3(0.0f);
    const float scale = canvasTransform.lossyScale().x;
    // The local position counts from the parent, so the parent's own distance from the canvas is
    // taken off, divided by the canvas scale to match its units. A parent 100 to the right at
    // scale 2 is 50 canvas units away, turning 200 into 150.
    const engine::Vec3 offset = (parentPos - canvasTransform.position()) / scale;
    ui.setLocalPosition(engine::Vec3(s - engine::Vec2(offset), 0.0f));
    return true;
}

bool UIUtils::AlignToWorldObject(const engine::Transform& worldObject,
                                 engine::ScreenRect& uiObjectToAlign) {
    return AlignToWorldPosition(worldObject.position(), uiObjectToAlign);
}

}  // namespace toolkit
