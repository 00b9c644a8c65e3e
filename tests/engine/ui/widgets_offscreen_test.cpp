#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/text_input.h"
#include "engine/ui/text_label.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_gallery.h"
#include "ui_offscreen.h"

namespace engine {
namespace {

using L = UiGalleryLayout;

// The gallery (gallery.png): every widget in its states and a line of text in each script, told
// apart by their pixels, with tolerances for the rasteriser's rounding.
TEST_F(UiPicture, TheGalleryShowsEveryWidgetInItsStates) {
    static_assert(kWidth == kUiGalleryWidth && kHeight == kUiGalleryHeight);
    const UiGallery gallery = buildUiGallery(scene);
    frame();
    frame();  // the caret follows the label as laid out the frame before
    save("gallery.png");
    EXPECT_LE(ui->stats().drawCalls, 1);
    auto y = [](float units) { return kHeight - int(units); };

    // Buttons: the pressed one darker than the normal one, the disabled one faded into the back.
    const Rgb normal = at(int(L::kButtonX[0]) - 130, y(L::kButtonsY));
    const Rgb pressed = at(int(L::kButtonX[1]) - 130, y(L::kButtonsY));
    const Rgb disabled = at(int(L::kButtonX[2]) - 130, y(L::kButtonsY));
    EXPECT_GT(normal.b, 220);
    EXPECT_LT(pressed.b, normal.b - 30);
    EXPECT_LT(disabled.b, pressed.b);
    EXPECT_EQ(gallery.buttons[1]->state(), WidgetState::Pressed);
    // Rounded corners: the button's very corner shows the background behind it.
    expectColor(int(L::kButtonX[0]) - 160 + 1, y(L::kButtonsY + 65) + 1, {26, 31, 46},
                "a button's rounded corner", 12);

    // Toggles: the check shows on the one that is on.
    const Rgb on = at(int(L::kToggleX[0]), y(L::kTogglesY));
    EXPECT_GT(on.g, 150);
    EXPECT_LT(on.r, 80);
    expectColor(int(L::kToggleX[1]), y(L::kTogglesY), {255, 255, 255}, "the toggle that is off");

    // Gauges at 0, a third and full: 800 units wide from x = 100.
    EXPECT_LT(at(150, y(L::kGaugeY[0])).r, 40);
    EXPECT_GT(at(300, y(L::kGaugeY[1])).r, 200);
    EXPECT_LT(at(450, y(L::kGaugeY[1])).r, 40);
    EXPECT_GT(at(880, y(L::kGaugeY[2])).r, 200);

    // The countdown at 0.6, clockwise from the top: the top-right filled, the top-left not yet.
    const int dialX = int(L::kCountdown.x), dialTop = y(L::kCountdown.y + 45);
    EXPECT_GT(at(dialX + 50, dialTop).r, 200);
    EXPECT_LT(at(dialX - 50, dialTop).r, 40);
    EXPECT_TRUE(gallery.caret->enabled());
    EXPECT_TRUE(gallery.input->focused());

    // Each script's line lights pixels in its row, inside the 1040 units of its rectangle.
    for (const TextLabel* sample : gallery.samples) {
        const ScreenRect* rect = sample->gameObject().getComponent<ScreenRect>();
        const int row = y(rect->anchoredPosition.y);
        int lit = 0, outside = 0;
        for (int x = 0; x < kWidth; ++x) {
            if (at(x, row).r < 150) continue;
            ++lit;
            if (x < 20 || x >= kWidth - 20) ++outside;
        }
        EXPECT_GT(lit, 8) << sample->text;
        EXPECT_EQ(outside, 0) << sample->text;
    }
}

}  // namespace
}  // namespace engine
