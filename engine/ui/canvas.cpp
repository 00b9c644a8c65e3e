/*
 * Fits a canvas to the screen and keeps each scene's list of enabled canvases. fitScreen derives
 * the scale factor first, since both rectangles and the transform depend on it. The list lives in
 * the scene's local storage and changes in onEnable and onDisable.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/platform/safe_area.h"

namespace engine {
namespace {

// Pointers only, not owned: onDisable has to take a canvas out before it goes away.
struct EnabledCanvases {
    std::vector<Canvas*> canvases;
};

}  // namespace

void Canvas::visitFields(FieldVisitor& v) {
    visit(v, "referenceResolution", referenceResolution);
    visit(v, "screenMatchMode", screenMatchMode);
    visit(v, "matchWidthOrHeight", matchWidthOrHeight, Limits<float>{0.0f, 1.0f});
    visit(v, "sortOrder", sortOrder);
}

void Canvas::onEnable() {
    scene().local<EnabledCanvases>().canvases.push_back(this);
}

void Canvas::onDisable() {
    std::erase(scene().local<EnabledCanvases>().canvases, this);
}

std::span<Canvas* const> Canvas::enabled(const Scene& scene) {
    // The span views the live list, so enabling or disabling a canvas while walking it can
    // invalidate it.
    if (const EnabledCanvases* e = scene.findLocal<EnabledCanvases>()) return e->canvases;
    return {};
}

void Canvas::fitScreen(Vec2 screenSize) {
    scaleFactor_ =
        canvasScaleFactor(screenSize, referenceResolution, matchWidthOrHeight, screenMatchMode);
    // A 540 x 1200 screen at scale 0.5 gives a 1080 x 2400 canvas, from (-540, -1200) to (540,
    // 1200).
    const Vec2 size = screenSize / scaleFactor_;
    rect_ = {-size * 0.5f, size * 0.5f};
    const SafeAreaInsets insets = safeAreaInsets();
    safeRect_ = {rect_.min + Vec2(insets.left, insets.bottom) / scaleFactor_,
                 rect_.max - Vec2(insets.right, insets.top) / scaleFactor_};
    // Insets larger than the screen would turn the rectangle inside out; this leaves it with zero
    // size instead.
    safeRect_.max = glm::max(safeRect_.min, safeRect_.max);

    Transform& t = transform();
    const Vec3 centre(screenSize * 0.5f, 0.0f);
    if (t.localPosition() != centre) t.setLocalPosition(centre);
    const Vec3 scale(scaleFactor_, scaleFactor_, 1.0f);
    if (t.localScale() != scale) t.setLocalScale(scale);
}

}  // namespace engine
