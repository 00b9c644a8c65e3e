/*
 * Places an element inside its parent's rectangle and keeps the result both in its own space and
 * in screen pixels. Each layout first takes in any move made to the transform since the last one,
 * then applies mirroring, computes the rectangle and writes the position back. Parents must be
 * laid out before their children, because the child needs the parent's rectangle and its world
 * matrix.
 */
#include "engine/ui/screen_rect.h"

#include <algorithm>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"

namespace engine {

void ScreenRect::visitFields(FieldVisitor& v) {
    visit(v, "anchorMin", anchorMin);
    visit(v, "anchorMax", anchorMax);
    visit(v, "pivot", pivot);
    visit(v, "anchoredPosition", anchoredPosition);
    visit(v, "sizeDelta", sizeDelta);
    visit(v, "fitSafeArea", fitSafeArea);
    visit(v, "mirrorInRightToLeft", mirrorInRightToLeft);
}

RectAnchoring ScreenRect::laidAnchoring() const {
    RectAnchoring a = anchoring();
    if (!mirrored_) return a;
    // Minimum and maximum trade places so that they stay in order: anchors 0 to 0.25 become 0.75
    // to 1. The size is the same in both readings.
    a.anchorMin.x = 1.0f - anchorMax.x;
    a.anchorMax.x = 1.0f - anchorMin.x;
    a.pivot.x = 1.0f - pivot.x;
    a.anchoredPosition.x = -anchoredPosition.x;
    return a;
}

void ScreenRect::layOut(const UiRect& parent, bool rightToLeft) {
    Transform& t = transform();
    const Vec3 local = t.localPosition();
    // Compares with the position the last layout wrote; before the first layout there is none, so
    // the anchored position decides.
    if (placed_ && Vec2(local) != placedAt_) {
        // Moved by other code: the anchored position follows, kept in the unmirrored reading.
        const Vec2 at = anchoredPositionAt(parent, laidAnchoring(), Vec2(local));
        // Must run before `mirrored_` changes below, because the transform was placed under the
        // old direction.
        anchoredPosition = {mirrored_ ? -at.x : at.x, at.y};
    }
    const bool mirror = rightToLeft && mirrorInRightToLeft;
    const bool flipped = mirror != mirrored_;
    mirrored_ = mirror;
    const RectLayout layout = layoutRect(parent, laidAnchoring());
    if (Vec2(local) != layout.localPosition)
        t.setLocalPosition(Vec3(layout.localPosition, local.z));
    placedAt_ = layout.localPosition;
    placed_ = true;
    rect_ = layout.rect;

    // Read after the local position is set, so the matrix includes this layout's move.
    const Mat4& world = t.localToWorld();
    const Vec2 a(world * Vec4(rect_.min, 0.0f, 1.0f));
    const Vec2 b(world * Vec4(rect_.max, 0.0f, 1.0f));
    // A negative scale would swap the corners, so they are sorted again.
    const UiRect onScreen{glm::min(a, b), glm::max(a, b)};
    // A centred element can keep the same rectangle when mirrored while its horizontal fill
    // changes side, so a flip alone also raises the version.
    if (onScreen != screenRect_ || flipped) {
        screenRect_ = onScreen;
        ++layoutVersion_;
    }
}

ScreenRect& addPlacedRect(GameObject& parent, std::string_view name, Vec2 centre, Vec2 size) {
    GameObject& o = parent.scene().createObject(name, &parent);
    ScreenRect& r = o.addComponent<ScreenRect>();
    // Both anchors sit at the bottom-left and the pivot keeps its default middle, so a centre of
    // (150, 80) with size (200, 100) covers x 50 to 250 and y 30 to 130.
    r.anchorMin = r.anchorMax = Vec2(0.0f);
    r.anchoredPosition = centre;
    r.sizeDelta = size;
    return r;
}

}  // namespace engine
