/*
 * Walks the scene's enabled canvases from the highest sort order down and, under each, collects
 * the graphics that hold the point, frontmost first. The outer routine handles the order between
 * canvases and the groups at or above a canvas; the recursive one handles the order inside a
 * canvas and the groups below. Both append to the same list, so its order is simply the order of
 * the visits.
 */
#include "engine/ui/hit_test.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/group_alpha.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/ui_layout.h"

namespace engine {
namespace {

void hitObject(GameObject& o, Vec2 point, std::vector<UiHit>& out) {
    // A group that lets touches through ends the walk here, for its own object and its whole
    // subtree.
    if (const GroupAlpha* g = o.getComponent<GroupAlpha>();
        g && g->isActiveAndEnabled() && !g->blocksTouches)
        return;
    // Children come before the object's own graphic and the last sibling first, the reverse of
    // drawing order, so front elements land earlier in the list.
    for (size_t i = o.childCount(); i-- > 0;) {
        GameObject& child = o.child(i);
        if (child.activeInHierarchy()) hitObject(child, point, out);
    }
    Graphic* graphic = o.getComponent<Graphic>();
    if (!graphic || !graphic->isActiveAndEnabled() || !graphic->raycastTarget) return;
    const ScreenRect* rect = o.getComponent<ScreenRect>();
    if (rect && rect->screenRect().contains(point)) out.push_back({graphic, &o});
}

}  // namespace

void hitTestAll(const Scene& scene, Vec2 screenPoint, std::vector<UiHit>& out) {
    out.clear();
    const std::span<Canvas* const> canvases = Canvas::enabled(scene);
    // Highest sort order first; among equals the later enabled is drawn later, so on top.
    int done = 0;
    // Each pass takes the canvases whose order equals `bound` and finds the next lower order along
    // the way. With orders 0, 5, 5, 2 the passes run at 5 (index 2, then 1), 2 and 0.
    int bound = 0;
    bool first = true;
    for (Canvas* c : canvases)
        if (first || c->sortOrder > bound) {
            bound = c->sortOrder;
            first = false;
        }
    while (done < int(canvases.size())) {
        int next = bound;
        bool found = false;
        for (size_t i = canvases.size(); i-- > 0;) {
            Canvas* c = canvases[i];
            if (c->sortOrder == bound) {
                // The walk below starts at the canvas, so groups above it have to be asked about
                // here.
                if (groupStateOf(c->gameObject()).blocksTouches)
                    hitObject(c->gameObject(), screenPoint, out);
                // Counted even when its groups block the walk, or the loop would not see that all
                // canvases are done.
                ++done;
            } else if (c->sortOrder < bound && (!found || c->sortOrder > next)) {
                next = c->sortOrder;
                found = true;
            }
        }
        if (!found) break;
        bound = next;
    }
}

}  // namespace engine
