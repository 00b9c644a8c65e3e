#include "engine/ui/ui_layout.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/screen_rect.h"

namespace engine {
namespace {

void fitToSafeArea(ScreenRect& r, const Canvas& canvas) {
    const UiRect& screen = canvas.rect();
    const UiRect& safe = canvas.safeRect();
    r.anchorMin = (safe.min - screen.min) / screen.size();
    r.anchorMax = (safe.max - screen.min) / screen.size();
    r.anchoredPosition = Vec2(0.0f);
    r.sizeDelta = Vec2(0.0f);
}

void layOutChildren(GameObject& parent, const UiRect& parentRect, const Canvas& canvas) {
    for (size_t i = 0; i < parent.childCount(); ++i) {
        GameObject& child = parent.child(i);
        if (!child.activeInHierarchy()) continue;
        const UiRect* inner = &parentRect;
        if (ScreenRect* r = child.getComponent<ScreenRect>(); r && r->enabled()) {
            if (r->fitSafeArea) fitToSafeArea(*r, canvas);
            r->layOut(parentRect);
            inner = &r->rect();
        }
        layOutChildren(child, *inner, canvas);
    }
}

}  // namespace

void layOutCanvas(Canvas& canvas, Vec2 screenSize) {
    canvas.fitScreen(screenSize);
    layOutChildren(canvas.gameObject(), canvas.rect(), canvas);
}

}  // namespace engine
