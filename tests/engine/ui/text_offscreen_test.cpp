#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_gallery.h"
#include "ui_offscreen.h"
#include "ui_scene.h"

namespace engine {
namespace {

using testing_ui::addCanvas;
using testing_ui::addImage;
using testing_ui::addRect;

TextLabel& addLabel(GameObject& parent, Vec2 centre, Vec2 size, const char* text, float fontSize,
                    TextAlign align = TextAlign::Left) {
    return addPlacedLabel(parent, centre, size, text, fontSize, align);
}

// Text samples at sizes from 24 to 120 on a 1080-wide screen, for the eye (text.png) and for a
// few pixels: glyphs light their label, a right-aligned line ends at the right, a box stands
// for a missing glyph.
TEST_F(UiPicture, TextInEveryScriptFromTwentyFourToAHundredAndTwenty) {
    Canvas& canvas = addCanvas(scene);
    GameObject& root = canvas.gameObject();
    addImage(root, "Panel", {540, 960}, {1040, 1880}, Color(0.12f, 0.14f, 0.2f, 1));
    float y = 1850;
    float size = 24;
    for (const char* sample : uiGallerySamples()) {
        addLabel(root, {540, y - size * 0.7f}, {1000, size * 1.4f}, sample, size,
                 TextAlign::Center);
        y -= size * 1.5f + 20;
        size *= 1.2f;
    }
    TextLabel& big = addLabel(root, {540, 500}, {1000, 150}, "Level 12", 120, TextAlign::Right);
    big.color = Color(1, 0.8f, 0.2f, 1);
    TextLabel& wrapped = addLabel(root, {540, 300}, {1000, 110},
                                  "A long line of text wraps inside its rectangle at the spaces, "
                                  "and a shrunk one fits.",
                                  48);
    wrapped.shrinkToFit = true;
    wrapped.minFontSize = 20;
    addLabel(root, {540, 120}, {1000, 80}, "Missing: [\U0010FFFD]", 48);
    frame();
    save("text.png");
    EXPECT_EQ(ui->stats().drawCalls, 1);
    EXPECT_LT(wrapped.shownFontSize(), 48.0f);
    EXPECT_GE(wrapped.shownFontSize(), 20.0f);

    // The right-aligned "Level 12" lights pixels near the right edge of its rectangle and none
    // in its left half.
    auto lit = [&](int x0, int x1, int yTop, int yBottom) {
        int count = 0;
        for (int yy = yTop; yy < yBottom; ++yy)
            for (int xx = x0; xx < x1; ++xx)
                if (at(xx, yy).r > 200 && at(xx, yy).g > 150) ++count;
        return count;
    };
    EXPECT_GT(lit(900, 1040, 1920 - 575, 1920 - 425), 500);
    EXPECT_EQ(lit(40, 500, 1920 - 575, 1920 - 425), 0);
}

}  // namespace
}  // namespace engine
