#pragma once
// Screen-space helpers: whether a touch lands on the UI, and pinning a UI element over a
// point of the 3D world.
#include "engine/math/types.h"

namespace engine {
class Scene;
class ScreenRect;
class Transform;
}  // namespace engine

namespace toolkit {

struct UIUtils {
    // Whether any UI element under the point (screen pixels, y upwards) is a button or carries
    // a UIInputBlocker, in front or behind others. Allocates nothing once warmed up.
    static bool IsInputBlocked(const engine::Scene& scene, engine::Vec2 inputPos);

    // Places the element over the world point as the main camera sees it. A point behind the
    // camera (or on its plane) leaves it where it is; so do a missing main camera or a missing
    // canvas above the element, which return false.
    static bool AlignToWorldPosition(engine::Vec3 targetWorldPosition,
                                     engine::ScreenRect& uiObjectToAlign);
    static bool AlignToWorldObject(const engine::Transform& worldObject,
                                   engine::ScreenRect& uiObjectToAlign);
};

}  // namespace toolkit
