// A group above the canvases of several screens hides or blocks them all, except a canvas whose
// own group ignores its parents' (the debug panel over the game's interface).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/group_alpha.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/ui_layout.h"
#include "ui_scene.h"

namespace engine {
namespace {

using testing_ui::addImage;

// One group on Screens sits above two canvases; Debug also has a group of its own that ignores it.
// The buttons do not overlap (Menu's spans x 340 to 740, Debug's 0 to 200), so a point hits at
// most one of them.
struct GroupAboveCanvas : ::testing::Test {
    GroupAboveCanvas() {
        GameObject& screens = scene.createObject("Screens");
        group = &screens.addComponent<GroupAlpha>();
        menu = &scene.createObject("Menu", &screens).addComponent<Canvas>();
        addImage(menu->gameObject(), "MenuButton", {540, 960}, {400, 400}, Color(1));
        debug = &scene.createObject("Debug", &screens).addComponent<Canvas>();
        debug->sortOrder = 5;
        own = &debug->gameObject().addComponent<GroupAlpha>();
        own->ignoreParentGroups = true;
        addImage(debug->gameObject(), "DebugButton", {100, 1800}, {200, 200}, Color(1));
    }
    // The alpha each canvas draws its image with.
    float drawnAlpha(Canvas& canvas) {
        // Each canvas holds one image, so one item is expected; -1 is an alpha no test asks for,
        // and returning it avoids reading an empty list.
        std::vector<UiDrawItem> items;
        layOutCanvas(canvas, {1080, 1920}, &items);
        EXPECT_EQ(items.size(), 1u);
        return items.empty() ? -1.0f : items[0].alpha;
    }
    // Both canvases are laid out before each query, because the hit test works on the rectangles
    // the layout leaves.
    std::vector<std::string> hitsAt(Vec2 point) {
        for (Canvas* c : {menu, debug}) layOutCanvas(*c, {1080, 1920});
        std::vector<UiHit> hits;
        hitTestAll(scene, point, hits);
        std::vector<std::string> names;
        for (const UiHit& h : hits) names.push_back(h.object->name());
        return names;
    }

    // The scene owns the objects; the pointers below stay valid as long as it does.
    Scene scene;
    GroupAlpha* group = nullptr;
    GroupAlpha* own = nullptr;
    Canvas* menu = nullptr;
    Canvas* debug = nullptr;
};

TEST_F(GroupAboveCanvas, HidesEveryCanvasBelowItButOneThatIgnoresIt) {
    group->alpha = 0.0f;
    EXPECT_EQ(drawnAlpha(*menu), 0.0f);
    EXPECT_EQ(drawnAlpha(*debug), 1.0f);
    EXPECT_EQ(groupStateOf(menu->gameObject()).alpha, 0.0f);

    own->ignoreParentGroups = false;
    EXPECT_EQ(drawnAlpha(*debug), 0.0f);
    // 0.5 x 0.5 = 0.25 is exact in a float, so plain equality holds.
    group->alpha = 0.5f;
    own->alpha = 0.5f;
    EXPECT_EQ(drawnAlpha(*debug), 0.25f) << "the groups multiply across the canvas";
}

TEST_F(GroupAboveCanvas, AGroupThatLetsTouchesThroughCountsForTheCanvasesBelow) {
    EXPECT_EQ(hitsAt({540, 960}), std::vector<std::string>{"MenuButton"});
    // Menu inherits the flag and drops out, while Debug's own group still ignores its parents and
    // keeps taking hits.
    group->blocksTouches = false;
    EXPECT_TRUE(hitsAt({540, 960}).empty());
    EXPECT_EQ(hitsAt({100, 1800}), std::vector<std::string>{"DebugButton"});
    group->interactable = false;
    EXPECT_FALSE(groupStateOf(menu->gameObject()).interactable);
    EXPECT_TRUE(groupStateOf(debug->gameObject()).interactable);
}

}  // namespace
}  // namespace engine
