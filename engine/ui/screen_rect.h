#pragma once
// The screen rectangle of a UI element: where it sits inside its parent's rectangle (see
// ui_rect.h). The UI system lays it out each frame before drawing and places its transform's
// local position at its pivot; a transform moved by other code (a helper pinning the element
// over a world point) moves the anchored position with it. Under a canvas only.
#include <string_view>

#include "engine/core/component.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class GameObject;

class ScreenRect final : public Component {
public:
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 anchoredPosition{0.0f};
    Vec2 sizeDelta{100.0f};  // the size beyond the anchors' span (the size, for equal anchors)
    // The anchors follow the canvas's safe area (for a full-screen panel below the canvas).
    bool fitSafeArea = false;
    // In a right-to-left layout (Arabic), the element sits mirrored left to right: its anchors,
    // pivot and horizontal position (and an image's horizontal fill) read from the other side.
    bool mirrorInRightToLeft = false;

    void visitFields(FieldVisitor& v) override;

    RectAnchoring anchoring() const {
        return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta};
    }
    // As the last layout placed it: mirrored in a right-to-left layout when marked so.
    RectAnchoring laidAnchoring() const;
    bool mirrored() const { return mirrored_; }
    // The last layout: in the element's own space, and on the screen in pixels (y upwards).
    const UiRect& rect() const { return rect_; }
    const UiRect& screenRect() const { return screenRect_; }
    Vec2 size() const { return rect_.size(); }
    // Changes whenever the laid-out rectangle on the screen changes.
    uint32_t layoutVersion() const { return layoutVersion_; }

    // Lays the element out inside `parent` (the parent's rectangle in its own space), in a
    // right-to-left layout when `rightToLeft`.
    void layOut(const UiRect& parent, bool rightToLeft = false);

private:
    UiRect rect_;
    UiRect screenRect_;
    Vec2 placedAt_{0.0f};
    bool placed_ = false;
    bool mirrored_ = false;
    uint32_t layoutVersion_ = 0;
};

// A new element under `parent` of `size` units with its centre `centre` units from the parent's
// bottom-left corner (both anchors there): how code lays out a screen by numbers.
ScreenRect& addPlacedRect(GameObject& parent, std::string_view name, Vec2 centre, Vec2 size);

}  // namespace engine
