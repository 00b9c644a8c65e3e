/*
 * Turns anchors, pivot and offsets into a rectangle around its own pivot, and a pivot position
 * back into an offset; both directions share anchorReference, so they agree.
 */
#include "engine/ui/ui_rect.h"

namespace engine {
namespace {

// The point the anchored position is measured from, in the parent's space.
Vec2 anchorReference(const UiRect& parent, const RectAnchoring& a, Vec2& span) {
    const Vec2 low = parent.min + a.anchorMin * parent.size();
    const Vec2 high = parent.min + a.anchorMax * parent.size();
    span = high - low;
    return low + span * a.pivot;
}

}  // namespace

RectLayout layoutRect(const UiRect& parent, const RectAnchoring& anchoring) {
    Vec2 span;
    const Vec2 reference = anchorReference(parent, anchoring, span);
    // For a parent from 0 to 200, anchors 0.25 and 0.75 span 100; a sizeDelta of -20 leaves 80,
    // which a pivot of 0.5 places from -40 to 40.
    const Vec2 size = span + anchoring.sizeDelta;
    RectLayout out;
    out.localPosition = reference + anchoring.anchoredPosition;
    out.rect.min = -anchoring.pivot * size;
    out.rect.max = (Vec2(1.0f) - anchoring.pivot) * size;
    return out;
}

Vec2 anchoredPositionAt(const UiRect& parent, const RectAnchoring& anchoring, Vec2 localPosition) {
    Vec2 span;
    return localPosition - anchorReference(parent, anchoring, span);
}

}  // namespace engine
