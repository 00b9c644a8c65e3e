#pragma once
// Screen-rectangle layout math. A rectangle is laid out inside its parent's: its anchors are
// fractions of the parent's rectangle, its size is the span between the anchors plus
// `sizeDelta`, and its pivot (a fraction of its own size) sits at the anchors' reference point
// plus `anchoredPosition`. Units are canvas units, y grows upwards.
#include "engine/math/types.h"

namespace engine {

struct UiRect {
    Vec2 min{0.0f};
    Vec2 max{0.0f};
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    bool operator==(const UiRect&) const = default;
};

struct RectAnchoring {
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 anchoredPosition{0.0f};
    Vec2 sizeDelta{100.0f};
};

struct RectLayout {
    Vec2 localPosition{0.0f};  // the pivot, in the parent's space (its pivot at the origin)
    UiRect rect;               // in the rectangle's own space (its pivot at the origin)
};

// `parent` is the parent's rectangle in its own space.
RectLayout layoutRect(const UiRect& parent, const RectAnchoring& anchoring);
// The anchored position that puts the pivot at `localPosition` in the parent's space.
Vec2 anchoredPositionAt(const UiRect& parent, const RectAnchoring& anchoring, Vec2 localPosition);

}  // namespace engine
