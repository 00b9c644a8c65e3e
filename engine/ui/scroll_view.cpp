/*
 * Scrolls by changing the content's anchored position and hides entries that would stick out of
 * the view. Offsets are in canvas units while laid-out rectangles are in screen pixels, so the
 * canvas scale converts between them. Those rectangles date from the last layout, so the code
 * remembers the offset they were made with and corrects for movement since. Drags change the
 * offset, and the late update then decides visibility for the coming layout.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/group_alpha.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/ui_rect.h"

namespace engine {
namespace {

float canvasScale(const GameObject& object) {
    // Takes the nearest canvas at or above the object. The fallback to 1 matters because callers
    // divide by the result.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (const Canvas* canvas = t->gameObject().getComponent<Canvas>())
            return canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
    return 1.0f;
}

bool inside(const UiRect& inner, const UiRect& outer) {
    constexpr float kSlack = 0.5f;  // pixels of rounding
    // Only the vertical extent is compared, so an entry wider than the view still shows.
    return inner.min.y >= outer.min.y - kSlack && inner.max.y <= outer.max.y + kSlack;
}

}  // namespace

void ScrollView::visitFields(FieldVisitor& v) {
    visit(v, "content", content);
}

void ScrollView::onStart() {
    if (ScreenRect* rect = content.get()) {
        // The authored position is the zero point for every offset. Without content nothing is
        // recorded, and scrollBy tries again later.
        restY_ = rect->anchoredPosition.y;
        restKnown_ = true;
    }
}

// The children's rectangles are those of the last layout, made with the content at
// laidOffset_: shifted by what it moved since, they are where the next layout puts them.
float ScrollView::shiftSinceLayout() const {
    // Moving from offset 20 to 35 at a scale of 2 shifts the children 30 pixels up.
    return (offset_ - laidOffset_) * canvasScale(gameObject());
}

float ScrollView::reach() const {
    const ScreenRect* view = gameObject().getComponent<ScreenRect>();
    const ScreenRect* list = content.get();
    if (!view || !list) return 0;
    const GameObject& entries = list->gameObject();
    bool any = false;
    float lowest = 0;
    for (size_t i = 0; i < entries.childCount(); ++i) {
        const GameObject& child = entries.child(i);
        const ScreenRect* rect = child.getComponent<ScreenRect>();
        // Hidden or dying entries must not extend the list.
        if (!rect || child.isPendingDestroy() || !child.activeSelf()) continue;
        // The first entry sets the value outright, since the initial 0 could be lower than every
        // real edge.
        lowest = any ? std::min(lowest, rect->screenRect().min.y) : rect->screenRect().min.y;
        any = true;
    }
    if (!any) return 0;
    const float below = (view->screenRect().min.y - lowest) / canvasScale(gameObject());
    // The measured children are already lifted by `laidOffset_`, so it is added back. With the
    // view's bottom at 100, the lowest edge at -200, a scale of 2 and a laid offset of 50, this
    // gives 150 + 50 = 200. A list that fits gives 0.
    return std::max(0.0f, below + laidOffset_);
}

void ScrollView::scrollBy(float units) {
    ScreenRect* rect = content.get();
    if (!rect) return;
    if (!restKnown_) onStart();
    offset_ = std::clamp(offset_ + units, 0.0f, reach());
    // Set from the rest position each time, not added to the current one, so rounding does not
    // build up.
    rect->anchoredPosition.y = restY_ + offset_;
}

void ScrollView::scrollToTop() {
    offset_ = 0;
    // While the rest position is unknown scrollBy has not moved the content, so it can stay where
    // it is.
    if (ScreenRect* rect = content.get(); rect && restKnown_) rect->anchoredPosition.y = restY_;
}

void ScrollView::onBeginDrag(const PointerEvent& e) {
    // The first movement past the threshold comes only with this event; dropping it would make the
    // list lag behind the finger.
    onDrag(e);
}

void ScrollView::onDrag(const PointerEvent& e) {
    // A finger moving up (y grows upwards) lifts the list to show what is below.
    scrollBy(e.delta.y / canvasScale(gameObject()));
}

void ScrollView::lateUpdate() {
    const ScreenRect* view = gameObject().getComponent<ScreenRect>();
    const ScreenRect* list = content.get();
    if (!view || !list) return;
    const GameObject& entries = list->gameObject();
    const float shift = shiftSinceLayout();
    for (size_t i = 0; i < entries.childCount(); ++i) {
        GameObject& child = entries.child(i);
        const ScreenRect* rect = child.getComponent<ScreenRect>();
        if (!rect || child.isPendingDestroy()) continue;
        GroupAlpha* group = child.getComponent<GroupAlpha>();
        // The view owns this group and overwrites its values on each update, so an entry that
        // fades itself needs another group further down.
        if (!group) group = &child.addComponent<GroupAlpha>();
        // Judged where the next layout will put the entry; the old rectangle would show or hide it
        // a frame late.
        UiRect next = rect->screenRect();
        next.min.y += shift;
        next.max.y += shift;
        const bool shown = inside(next, view->screenRect());
        group->alpha = shown ? 1.0f : 0.0f;
        group->interactable = shown;
        group->blocksTouches = shown;
    }
    // Done last, because the shift above still needs the old value; the layout that follows uses
    // the current offset.
    laidOffset_ = offset_;
}

}  // namespace engine
