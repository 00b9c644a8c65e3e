#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/group_alpha.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/ui_layout.h"
#include "ui_scene.h"

namespace engine {
namespace {

using testing_ui::addCanvas;
using testing_ui::addImage;

// Two canvases over each other (the popup on top), nested panels, a graphic that takes no
// hits, a group that lets touches through and an inactive element: what lies under each point,
// front to back. The screen is the reference resolution, so units are pixels.
TEST(HitTest, ReturnsEveryHitUnderAPointFrontToBack) {
    Scene scene;
    Canvas& hud = addCanvas(scene);
    GameObject& back =
        addImage(hud.gameObject(), "Back", {540, 960}, {1080, 1920}, Color(1)).gameObject();
    GameObject& panel = addImage(back, "Panel", {540, 960}, {600, 600}, Color(1)).gameObject();
    addImage(panel, "Button", {300, 300}, {200, 100}, Color(1));  // in the panel's own space
    addImage(panel, "Label", {300, 300}, {150, 50}, Color(1)).raycastTarget = false;
    addImage(panel, "Later", {350, 300}, {200, 100}, Color(1));
    GameObject& passThrough =
        addImage(back, "Ghosts", {100, 100}, {200, 200}, Color(1)).gameObject();
    passThrough.addComponent<GroupAlpha>().blocksTouches = false;
    addImage(passThrough, "Ghost", {100, 100}, {100, 100}, Color(1));
    addImage(back, "Hidden", {100, 1800}, {200, 200}, Color(1)).gameObject().setActive(false);
    Canvas& popup = addCanvas(scene);
    popup.sortOrder = 5;
    addImage(popup.gameObject(), "Popup", {540, 1500}, {400, 400}, Color(1));
    // Enabled after the popup but below it: sort order decides, not enabling order.
    Canvas& under = addCanvas(scene);
    under.sortOrder = -1;
    addImage(under.gameObject(), "Under", {540, 1500}, {100, 100}, Color(1));
    for (Canvas* c : {&hud, &popup, &under}) layOutCanvas(*c, {1080, 1920});

    struct Case {
        Vec2 point;
        std::vector<std::string> hits;
    };
    const Case cases[] = {
        {{540, 960}, {"Later", "Button", "Panel", "Back"}},  // the label takes no hits
        {{460, 960}, {"Button", "Panel", "Back"}},
        {{800, 960}, {"Panel", "Back"}},
        {{1000, 960}, {"Back"}},
        {{100, 100}, {"Back"}},  // the ghosts let it through
        {{100, 1800}, {"Back"}},
        {{540, 1500}, {"Popup", "Back", "Under"}},
        {{2000, 100}, {}},
    };
    std::vector<UiHit> hits;
    for (const Case& c : cases) {
        hitTestAll(scene, c.point, hits);
        std::vector<std::string> names;
        for (const UiHit& h : hits) names.push_back(h.object->name());
        EXPECT_EQ(names, c.hits) << "at " << c.point.x << ", " << c.point.y;
    }
}

}  // namespace
}  // namespace engine
