/*
 * Walks a canvas's object tree once, from the root down, handing each object the nearest laid-out
 * rectangle above it and the group state gathered so far. Rectangles are laid out on the way down,
 * since a child's layout reads its parent's finished one. Group state travels by value, so what
 * one branch multiplies in never reaches its siblings. groupStateOf gathers the same state by
 * climbing from a single object, and seeds the walk with the groups on and above the canvas.
 */
#include "engine/ui/ui_layout.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/group_alpha.h"
#include "engine/ui/screen_rect.h"

namespace engine {
namespace {

// With sizeDelta zero the rectangle is exactly the anchor span: a screen 2000 high with a safe
// area from 100 to 1900 gives vertical anchors 0.05 and 0.95. The fractions are of the whole
// canvas, so they suit a parent as large as the canvas.
void fitToSafeArea(ScreenRect& r, const Canvas& canvas) {
    const UiRect& screen = canvas.rect();
    const UiRect& safe = canvas.safeRect();
    r.anchorMin = (safe.min - screen.min) / screen.size();
    r.anchorMax = (safe.max - screen.min) / screen.size();
    r.anchoredPosition = Vec2(0.0f);
    r.sizeDelta = Vec2(0.0f);
}

GroupState combine(GroupState state, const GroupAlpha* group) {
    if (!group || !group->isActiveAndEnabled()) return state;
    state.alpha *= group->alpha;
    state.interactable = state.interactable && group->interactable;
    state.blocksTouches = state.blocksTouches && group->blocksTouches;
    return state;
}

struct Walk {
    const Canvas& canvas;
    std::vector<UiDrawItem>* items;
    bool rightToLeft;

    void object(GameObject& o, const UiRect& parentRect, GroupState group) {
        const UiRect* inner = &parentRect;
        if (ScreenRect* r = o.getComponent<ScreenRect>(); r && r->enabled()) {
            if (r->fitSafeArea) fitToSafeArea(*r, canvas);
            r->layOut(parentRect, rightToLeft);
            inner = &r->rect();
        }
        const GroupAlpha* own = o.getComponent<GroupAlpha>();
        // Drops the inherited state before the object's own group is combined, so that group still
        // counts.
        if (own && own->isActiveAndEnabled() && own->ignoreParentGroups) group = GroupState{};
        group = combine(group, own);
        if (items)
            if (Graphic* g = o.getComponent<Graphic>(); g && g->isActiveAndEnabled())
                items->push_back({g, group.alpha});
        children(o, *inner, group);
    }
    void children(GameObject& parent, const UiRect& rect, GroupState group) {
        for (size_t i = 0; i < parent.childCount(); ++i) {
            GameObject& child = parent.child(i);
            // An inactive child takes its whole subtree out of the walk.
            if (child.activeInHierarchy()) object(child, rect, group);
        }
    }
};

}  // namespace

void layOutCanvas(Canvas& canvas, Vec2 screenSize, std::vector<UiDrawItem>* items,
                  bool rightToLeft) {
    canvas.fitScreen(screenSize);
    GameObject& root = canvas.gameObject();
    Walk walk{canvas, items, rightToLeft};
    const GroupState group = groupStateOf(root);
    if (items)
        if (Graphic* g = root.getComponent<Graphic>(); g && g->isActiveAndEnabled())
            items->push_back({g, group.alpha});
    walk.children(root, canvas.rect(), group);
}

GroupState groupStateOf(const GameObject& object) {
    GroupState state;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const GroupAlpha* group = t->gameObject().getComponent<GroupAlpha>();
        state = combine(state, group);
        // Stops after combining this group, the climbing match of the reset in Walk::object.
        if (group && group->isActiveAndEnabled() && group->ignoreParentGroups) break;
    }
    return state;
}

}  // namespace engine
