/*
 * Runs the UI system without a display and judges it by its statistics and by the heap allocations
 * it makes. One test changes a scene step by step and checks how much is rebuilt, drawn and
 * uploaded after each frame. The others warm the system up first, then require that further frames
 * allocate nothing even though a graphic changes in each of them.
 */
#include <gtest/gtest.h>

#include "engine/core/assets.h"
#include "engine/core/content_folder.h"
#include "engine/core/game_object.h"
#include "engine/ui/group_alpha.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_system.h"
#include "tests/support/alloc_counter.h"
#include "ui_scene.h"

namespace engine {
namespace {

using testing_ui::addCanvas;
using testing_ui::addImage;

class UiSystemTest : public ::testing::Test {
protected:
    UiSystemTest() : assets(defaultContentDir()), ui(nullptr, assets) {
        scene.addSystem(ui);
        ui.setScreenSize({540, 960});
    }
    // The system is a member destroyed after the scene, yet it is taken out first, while both are
    // still whole.
    ~UiSystemTest() override { scene.removeSystem(ui); }

    Assets assets;
    UiSystem ui;
    Scene scene;
};

TEST_F(UiSystemTest, AScreenIsOneDrawCallACanvasAndRebuildsOnlyWhatChanged) {
    Canvas& hud = addCanvas(scene);
    std::vector<Image*> images;
    for (int i = 0; i < 20; ++i)
        images.push_back(&addImage(hud.gameObject(), "Bar", {540, 100 + 80 * i}, {800, 60},
                                   Color(0.2f, 0.4f, 0.8f, 1)));
    Canvas& popup = addCanvas(scene);
    popup.sortOrder = 1;
    addImage(popup.gameObject(), "Panel", {540, 960}, {600, 400}, Color(1));

    scene.frame(1 / 60.0f);
    EXPECT_EQ(ui.stats().drawCalls, 2);
    EXPECT_EQ(ui.stats().graphics, 21);
    EXPECT_EQ(ui.stats().rebuiltGraphics, 21);
    EXPECT_EQ(ui.stats().quads, 21u);

    // Nothing changed since the last frame, so no graphic is rebuilt and no upload happens.
    scene.frame(1 / 60.0f);
    EXPECT_EQ(ui.stats().rebuiltGraphics, 0);
    EXPECT_FALSE(ui.stats().uploaded);

    images[3]->fillAmount = 0.5f;
    images[3]->imageType = ImageType::Filled;
    scene.frame(1 / 60.0f);
    EXPECT_EQ(ui.stats().rebuiltGraphics, 1);
    EXPECT_TRUE(ui.stats().uploaded);

    // A group's alpha reaches every graphic below it; alpha 0 draws nothing there.
    hud.gameObject().addComponent<GroupAlpha>().alpha = 0;
    scene.frame(1 / 60.0f);
    // The 20 bars are rebuilt for their new alpha but give no quads; the popup's panel, outside
    // the group, leaves one quad and one draw call.
    EXPECT_EQ(ui.stats().rebuiltGraphics, 20);
    EXPECT_EQ(ui.stats().quads, 1u);
    EXPECT_EQ(ui.stats().drawCalls, 1);

    images[5]->gameObject().setActive(false);
    popup.setEnabled(false);
    scene.frame(1 / 60.0f);
    // Of 21 graphics, the inactive bar and the disabled popup's panel drop out. The 19 left still
    // count, though their group's alpha of 0 leaves nothing to draw.
    EXPECT_EQ(ui.stats().graphics, 19);
    EXPECT_EQ(ui.stats().drawCalls, 0);
}

TEST_F(UiSystemTest, ASteadyFrameMakesNoHeapAllocations) {
    Canvas& canvas = addCanvas(scene);
    Image& gauge = addImage(canvas.gameObject(), "Gauge", {540, 960}, {800, 60}, Color(1));
    gauge.imageType = ImageType::Filled;
    for (int i = 0; i < 8; ++i)
        addImage(canvas.gameObject(), "Marker", {100 + 100 * i, 1000}, {20, 20}, Color(1, 0, 0, 1));
    // The first frames may allocate while buffers grow, so counting starts after them.
    for (int i = 0; i < 3; ++i) scene.frame(1 / 60.0f);
    const testing_support::AllocationScope scope;
    for (int i = 0; i < 30; ++i) {
        gauge.fillAmount = float(i) / 30.0f;  // rebuilt every frame
        scene.frame(1 / 60.0f);
    }
    EXPECT_EQ(scope.count(), 0u);
}

// A score label that changes every frame, once its texts have been seen at their lengths: the
// layouts reuse their cache slots and the glyphs are in the atlas.
TEST_F(UiSystemTest, AChangingLabelMakesNoHeapAllocationsOnceWarm) {
    Canvas& canvas = addCanvas(scene);
    GameObject& o = scene.createObject("Score", &canvas.gameObject());
    ScreenRect& r = o.addComponent<ScreenRect>();
    r.sizeDelta = {600, 120};
    TextLabel& score = o.addComponent<TextLabel>();
    score.fontSize = 96;
    auto frames = [&](int from, int to) {
        for (int points = from; points < to; points += 7) {
            score.text = std::to_string(points);
            scene.frame(1 / 60.0f);
        }
    };
    // Warm-up goes from 0 to 2996 in steps of 7, which covers lengths of one to four digits and
    // every digit.
    frames(0, 3000);
    const testing_support::AllocationScope scope;
    frames(3000, 6000);
    EXPECT_EQ(scope.count(), 0u);
    ASSERT_TRUE(score.layout());
    // The last text is "5996", one glyph a digit.
    EXPECT_EQ(score.layout()->glyphs.size(), 4u);
}

}  // namespace
}  // namespace engine
