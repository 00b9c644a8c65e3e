// The victory screen as the player sees it, drawn offscreen from its shipped template at a
// quarter of the reference size: the dimmed backdrop, the gold title, the continue button.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/instantiate.h"
#include "tests/engine/ui/ui_offscreen.h"
#include "tests/game/game_world.h"

namespace {

class ScreenPicture : public engine::UiOffscreen {
protected:
    engine::GameObject& load(const char* path) {
        std::string error;
        auto source = assets.tryLoad<engine::Template>(path, error);
        EXPECT_TRUE(source) << error;
        engine::GameObject& screen = engine::instantiate(*source, scene);
        screen.setActive(true);
        return screen;
    }
    bool anyNear(int x0, int y0, int x1, int y1, Rgb colour, int tolerance) const {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Rgb c = at(x, y);
                if (std::abs(c.r - colour.r) <= tolerance &&
                    std::abs(c.g - colour.g) <= tolerance && std::abs(c.b - colour.b) <= tolerance)
                    return true;
            }
        return false;
    }
};

TEST_F(ScreenPicture, TheVictoryScreenShowsItsTitleAndItsButton) {
    game_test::registerTypes();
    load("templates/ui_victory.json");
    frame();
    save("victory.png");
    // The backdrop dims the black picture: 62 % of a dark blue.
    expectColor(4, 470, {6, 9, 19}, "backdrop", 4);
    // The button (600 x 210 units at the centre) below its label: orange.
    expectColor(68, 263, {250, 148, 41}, "continue button", 4);
    expectColor(202, 218, {250, 148, 41}, "continue button", 4);
    // Beside the button: the backdrop again.
    expectColor(55, 240, {6, 9, 19}, "beside the button", 4);
    // The title's letters in gold, in its band at the top (units 200 to 380 from the top).
    EXPECT_TRUE(anyNear(20, 50, 250, 95, {255, 199, 56}, 8));
    EXPECT_FALSE(anyNear(20, 50, 250, 95, {250, 148, 41}, 8));
}

// What the screens add to a frame of play: the in-game screen, the heads-up layer and the
// countdown (shown only after a pause).
TEST_F(ScreenPicture, PlayAddsAtMostThreeDrawCalls) {
    game_test::registerTypes();
    load("templates/ui_core_game.json");
    load("templates/ui_hud.json");
    load("templates/ui_countdown.json").setActive(false);
    frame();
    frame();
    EXPECT_LE(ui->stats().drawCalls, 3);
    EXPECT_GE(ui->stats().drawCalls, 1);
}

}  // namespace
