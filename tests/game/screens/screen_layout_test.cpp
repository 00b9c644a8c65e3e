// The shipped screens laid out on a small phone, a tall phone with a notch and a tablet: every
// button and switch lies inside the safe area, is big enough for a thumb, overlaps no other
// one, and the main menu keeps the banner's band free; the widgets' places are there by name.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/content_folder.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/scene.h"
#include "engine/platform/safe_area.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"
#include "tests/game/game_world.h"

namespace {

// Instantiates the shipped screen templates and lays each one out at three screen sizes, then
// checks the rectangles of the buttons and switches it shows. layOut() sets the simulated safe
// area, prepares the UI and collects the controls; expectUsable() holds them against the thumb
// size, the safe area and each other. The tests turn objects on and off between layouts, because
// only what is active is measured. A second test looks up by name the objects that other code
// relies on.
constexpr float kThumb = 130;       // canvas units: about 48 dp on the 1080-wide reference
constexpr float kBannerBand = 150;  // canvas units kept free at the bottom of the main menu

// Size and insets are both in pixels: expectUsable() compares them with pixel rectangles without
// scaling.
struct Screen {
    const char* name;
    engine::Vec2 size;
    engine::SafeAreaInsets insets;
};

const Screen kScreens[] = {
    {"540x960", {540, 960}, {}},
    {"1080x2340 notch", {1080, 2340}, {0, 88, 0, 68}},
    {"1536x2048 tablet", {1536, 2048}, {}},
};

class ScreenLayout : public ::testing::Test {
protected:
    ScreenLayout() : assets(engine::defaultContentDir()), ui(nullptr, assets) {
        game_test::registerTypes();
        scene.addSystem(ui);
    }
    // The simulated insets are set through a free function and outlive the fixture, so they are
    // cleared here; otherwise later tests in the same process would be laid out with the last
    // screen's notch.
    ~ScreenLayout() override {
        scene.removeSystem(ui);
        engine::simulateSafeArea(std::nullopt);
    }
    engine::GameObject& load(const char* templatePath) {
        std::string error;
        auto source = assets.tryLoad<engine::Template>(templatePath, error);
        EXPECT_TRUE(source) << error;
        engine::GameObject& screen = engine::instantiate(*source, scene);
        screen.setActive(true);
        return screen;
    }
    // Searches inactive objects too, which is how the hidden QuitMenu and Respawn are found. Only
    // objects with a ScreenRect count; the first match wins, and null means there is none.
    engine::GameObject* find(engine::GameObject& root, std::string_view name) {
        std::vector<engine::ScreenRect*> rects;
        root.getComponentsInChildren(rects, true);
        for (engine::ScreenRect* r : rects)
            if (r->gameObject().name() == name) return &r->gameObject();
        return nullptr;
    }
    // The buttons and switches shown, laid out on `screen`.
    struct Control {
        std::string name;
        // Pixels serve for the place on the screen and for overlaps, canvas units for the thumb
        // size, which must not depend on the resolution.
        engine::UiRect pixels;
        engine::Vec2 units;
    };
    std::vector<Control> layOut(engine::GameObject& root, const Screen& screen) {
        // The insets must be in place before prepare(), and the rectangles are read after it, or
        // they would belong to the screen laid out before.
        engine::simulateSafeArea(screen.insets);
        ui.prepare(scene, screen.size);
        std::vector<Control> controls;
        std::vector<engine::ScreenRect*> rects;
        root.getComponentsInChildren(rects);
        for (engine::ScreenRect* r : rects) {
            engine::GameObject& o = r->gameObject();
            if (o.getComponent<engine::Button>() || o.getComponent<engine::Toggle>())
                controls.push_back({std::string(o.name()), r->screenRect(), r->size()});
        }
        return controls;
    }
    void expectUsable(engine::GameObject& root, const Screen& screen, float bottomBand = 0) {
        const std::vector<Control> controls = layOut(root, screen);
        // Without this a screen showing no control would pass, as the loops below would have
        // nothing to check.
        EXPECT_FALSE(controls.empty());
        const engine::SafeAreaInsets& in = screen.insets;
        const engine::Canvas* canvas = root.getComponent<engine::Canvas>();
        ASSERT_NE(canvas, nullptr);
        // Turns the band from canvas units into pixels: at a scale factor of 0.5, 150 units become
        // 75 pixels, and with no bottom inset a control may start no lower than 74.5.
        const float band = bottomBand * canvas->scaleFactor();
        for (size_t i = 0; i < controls.size(); ++i) {
            const Control& c = controls[i];
            const std::string where =
                std::string(root.name()) + " " + c.name + " on " + screen.name;
            EXPECT_GE(c.units.x, kThumb) << where;
            EXPECT_GE(c.units.y, kThumb) << where;
            // Half a pixel of slack on each side absorbs rounding in the layout. The y axis points
            // up: min.y is held against the bottom inset, max.y against the top one.
            EXPECT_GE(c.pixels.min.x, in.left - 0.5f) << where;
            EXPECT_GE(c.pixels.min.y, in.bottom + band - 0.5f) << where;
            EXPECT_LE(c.pixels.max.x, screen.size.x - in.right + 0.5f) << where;
            EXPECT_LE(c.pixels.max.y, screen.size.y - in.top + 0.5f) << where;
            // Starting at i + 1 takes each pair once and never a control with itself.
            for (size_t j = i + 1; j < controls.size(); ++j) {
                const engine::UiRect& a = c.pixels;
                const engine::UiRect& b = controls[j].pixels;
                // Two rectangles are apart when one ends where the other begins, or before, on
                // either axis. Touching is allowed: x from 0 to 100 and from 100 to 200 are apart,
                // but from 0 to 100 and from 99 to 200 overlap if their heights meet too.
                const bool apart = a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y ||
                                   b.max.y <= a.min.y;
                EXPECT_TRUE(apart) << where << " overlaps " << controls[j].name;
            }
        }
    }

    engine::Assets assets;
    // Declared before the scene, so it is destroyed after it, and after the assets it is built on.
    engine::UiSystem ui;
    engine::Scene scene{&assets};
};

TEST_F(ScreenLayout, EveryButtonFitsAThumbInsideTheSafeAreaOnEachScreen) {
    engine::GameObject& main = load("templates/ui_main_menu.json");
    engine::GameObject& play = load("templates/ui_core_game.json");
    engine::GameObject& over = load("templates/ui_game_over.json");
    engine::GameObject& won = load("templates/ui_victory.json");
    engine::GameObject& paused = load("templates/ui_pause_menu.json");
    engine::GameObject* quit = find(main, "QuitMenu");
    ASSERT_NE(quit, nullptr);
    // All screens start hidden, and the loop shows them one at a time.
    for (engine::GameObject* o : {&main, &play, &over, &won, &paused}) o->setActive(false);
    for (const Screen& screen : kScreens) {
        main.setActive(true);
        // The question is hidden while the menu is measured, or its buttons would be checked
        // against the menu's own for overlap.
        quit->setActive(false);
        expectUsable(main, screen, kBannerBand);
        quit->setActive(true);  // the question covers the menu: its own buttons only
        const std::vector<Control> question = layOut(main, screen);
        EXPECT_GE(question.size(), 2u);
        main.setActive(false);
        for (engine::GameObject* o : {&play, &won, &paused}) {
            o->setActive(true);
            expectUsable(*o, screen);
            o->setActive(false);
        }
        over.setActive(true);
        engine::GameObject* retry = find(over, "Retry");
        engine::GameObject* respawn = find(over, "Respawn");
        ASSERT_TRUE(retry && respawn);
        expectUsable(over, screen);  // retry
        retry->setActive(false);
        respawn->setActive(true);
        expectUsable(over, screen);  // the revive offer
        // Puts back the state the first check relies on, so that the next screen size again starts
        // with retry shown and the offer hidden.
        retry->setActive(true);
        respawn->setActive(false);
        over.setActive(false);
    }
}

// The places the coin counter, the section markers, the version and the bot rely on.
TEST_F(ScreenLayout, TheNamedPlacesAreThere) {
    engine::GameObject& main = load("templates/ui_main_menu.json");
    engine::GameObject& play = load("templates/ui_core_game.json");
    engine::GameObject& over = load("templates/ui_game_over.json");
    engine::GameObject& won = load("templates/ui_victory.json");
    engine::GameObject& paused = load("templates/ui_pause_menu.json");
    engine::GameObject& hud = load("templates/ui_hud.json");
    // EXPECT lets the loop go on, so one run reports every missing name. Nothing is laid out here:
    // find() needs only the objects.
    const auto expectNamed = [&](engine::GameObject& root, std::vector<const char*> names) {
        for (const char* name : names) EXPECT_NE(find(root, name), nullptr) << name;
    };
    expectNamed(main, {"PlayButton", "SoundToggle", "VibrationToggle", "VersionText",
                       "QuitYesButton", "QuitNoButton"});
    expectNamed(play, {"PauseButton", "SectionsProgression"});
    expectNamed(over, {"ReviveButton", "NoThanksButton", "RetryButton"});
    expectNamed(won, {"ContinueButton"});
    expectNamed(paused, {"ResumeButton"});
    expectNamed(hud, {"Coins"});
}

}  // namespace
