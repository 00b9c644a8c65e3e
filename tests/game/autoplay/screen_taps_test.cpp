// The bot on the screens: it finds the buttons by name through the UI's hit test and taps them
// through the touch input (their onClick fires), after a human delay and once per appearance;
// it waits while a button is hidden, inactive or not interactable, never taps the pause button
// or one covered by something else, takes or declines the revive as told, and falls back to
// the centre tap only in a game without screens.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/content_folder.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/group_alpha.h"
#include "engine/ui/image.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/ui_system.h"
#include "game/autoplay/autoplay_bot.h"
#include "game/autoplay/screen_taps.h"
#include "tests/game/game_world.h"

namespace {

using game::ReviveChoice;
using game::ScreenTaps;

// A binary fraction: the unscaled clock adds up exactly.
constexpr float kFrame = 1.0f / 64.0f;
// Frames a button shows before its tap goes down.
const int kDelayFrames = int(std::ceil(ScreenTaps::kHumanDelay / kFrame));

// A phone screen with the input and the UI system as the app runs them, and a canvas.
class ScreenTapsTest : public ::testing::Test {
protected:
    ScreenTapsTest() {
        game_test::registerTypes();
        scene.addSystem(input);
        scene.setService<engine::Input>(&input);
        scene.addSystem(ui);
        scene.setService<engine::UiSystem>(&ui);
        canvas = &scene.createObject("Screen");
        canvas->addComponent<engine::Canvas>();
    }

    // A panel over the whole screen, under the canvas.
    engine::GameObject& addPanel(const char* name) {
        engine::GameObject& o = scene.createObject(name, canvas);
        auto& rect = o.addComponent<engine::ScreenRect>();
        rect.anchorMin = engine::Vec2(0.0f);
        rect.anchorMax = engine::Vec2(1.0f);
        rect.sizeDelta = engine::Vec2(0.0f);
        return o;
    }
    // A button of 300 x 160 canvas units centred at `centre` (from the bottom-left corner).
    engine::Button& addButton(const std::string& name, engine::Vec2 centre,
                              engine::GameObject* parent = nullptr) {
        engine::GameObject& o = scene.createObject(name, parent ? parent : canvas);
        auto& rect = o.addComponent<engine::ScreenRect>();
        rect.anchorMin = rect.anchorMax = engine::Vec2(0.0f);
        rect.anchoredPosition = centre;
        rect.sizeDelta = {300, 160};
        o.addComponent<engine::Image>();
        auto& button = o.addComponent<engine::Button>();
        button.onClick.addListener(
            o, [this, name] { clicks.push_back(name + "@" + std::to_string(frame)); });
        return button;
    }
    // Runs frames with `source` feeding the input; `frame` counts them from 1.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            ++frame;
            scene.frame(kFrame);
        }
    }
    std::string click(const std::string& name, int at) const {
        return name + "@" + std::to_string(at);
    }

    engine::Assets assets{engine::defaultContentDir()};
    engine::Input input{540, 960};
    engine::UiSystem ui{nullptr, assets};
    engine::Scene scene{&assets};
    engine::GameObject* canvas = nullptr;
    std::vector<std::string> clicks;
    int frame = 0;
};

// The taps alone, fed to the input as the bot feeds them.
struct Taps final : engine::TouchSource {
    Taps(engine::Scene& watched, ReviveChoice revive) : scene(watched), taps(revive) {}
    void poll(engine::Input& input, int) override {
        taps.look(scene);
        taps.tap(input);
    }
    engine::Scene& scene;
    ScreenTaps taps;
};

TEST_F(ScreenTapsTest, TapsThePlayButtonOnceThroughTheInputAfterAHumanDelay) {
    engine::Button& play = addButton("PlayButton", {540, 400});
    Taps bot(scene, ReviveChoice::Decline);
    input.addSource(bot);
    frames(1);  // the first layout
    frames(kDelayFrames + 2);
    // Laid out in frame 1, seen from frame 2 on; pressed a delay later, clicked on the release.
    EXPECT_EQ(clicks, (std::vector<std::string>{click("PlayButton", kDelayFrames + 3)}));
    frames(120);
    EXPECT_EQ(clicks.size(), 1u) << "once per appearance";

    // Hidden and shown again: a new appearance, tapped again.
    play.gameObject().setActive(false);
    frames(5);
    play.gameObject().setActive(true);
    frames(kDelayFrames + 3);
    EXPECT_EQ(clicks.size(), 2u);
    EXPECT_EQ(bot.taps.lastTapped(), "PlayButton");
    input.removeSource(bot);
}

TEST_F(ScreenTapsTest, WaitsWhileTheButtonIsHiddenOrNotInteractable) {
    engine::GameObject& menu = addPanel("Menu");
    auto& group = menu.addComponent<engine::GroupAlpha>();
    engine::Button& retry = addButton("RetryButton", {540, 400}, &menu);
    Taps bot(scene, ReviveChoice::Decline);
    input.addSource(bot);
    const struct {
        const char* name;
        void (*hide)(engine::GroupAlpha&, engine::Button&);
        void (*show)(engine::GroupAlpha&, engine::Button&);
    } cases[] = {
        {"faded out", [](engine::GroupAlpha& g, engine::Button&) { g.alpha = 0; },
         [](engine::GroupAlpha& g, engine::Button&) { g.alpha = 0.2f; }},
        {"group not interactable",
         [](engine::GroupAlpha& g, engine::Button&) { g.interactable = false; },
         [](engine::GroupAlpha& g, engine::Button&) { g.interactable = true; }},
        {"button not interactable",
         [](engine::GroupAlpha&, engine::Button& b) { b.interactable = false; },
         [](engine::GroupAlpha&, engine::Button& b) { b.interactable = true; }},
        {"inactive",
         [](engine::GroupAlpha&, engine::Button& b) { b.gameObject().setActive(false); },
         [](engine::GroupAlpha&, engine::Button& b) { b.gameObject().setActive(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        c.hide(group, retry);
        frames(3 * kDelayFrames);
        EXPECT_TRUE(clicks.empty()) << "nothing tapped while it cannot be";
        EXPECT_FALSE(bot.taps.wantsFinger());
        c.show(group, retry);
        const int shown = frame;
        frames(kDelayFrames + 3);
        // The delay counts from when it could be tapped.
        EXPECT_EQ(clicks,
                  (std::vector<std::string>{click("RetryButton", shown + kDelayFrames + 2)}));
    }
    input.removeSource(bot);
}

TEST_F(ScreenTapsTest, TheReviveOfferIsDeclinedOrTakenAsTold) {
    for (const ReviveChoice choice : {ReviveChoice::Decline, ReviveChoice::Take}) {
        clicks.clear();
        engine::GameObject& screen = addPanel("GameOver");
        addButton("RetryButton", {540, 300}, &screen);
        addButton("ReviveButton", {540, 700}, &screen);
        addButton("NoThanksButton", {540, 500}, &screen);
        addButton("PauseButton", {900, 1700}, &screen);
        Taps bot(scene, choice);
        input.addSource(bot);
        frames(3 * kDelayFrames);
        ASSERT_EQ(clicks.size(), 2u);
        // The offer first, then Retry (shown all along, so at once after the first tap).
        EXPECT_EQ(clicks[0].substr(0, clicks[0].find('@')),
                  choice == ReviveChoice::Take ? "ReviveButton" : "NoThanksButton");
        EXPECT_EQ(clicks[1].substr(0, clicks[1].find('@')), "RetryButton");
        input.removeSource(bot);
        scene.destroyImmediate(screen);
    }
}

TEST_F(ScreenTapsTest, AButtonCoveredByAnotherGraphicIsLeftAlone) {
    addButton("ContinueButton", {540, 400});
    engine::GameObject& cover = addPanel("Popup");
    cover.addComponent<engine::Image>();
    Taps bot(scene, ReviveChoice::Decline);
    input.addSource(bot);
    frames(3 * kDelayFrames);
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(bot.taps.screensPresent());
    cover.setActive(false);
    frames(kDelayFrames + 3);
    EXPECT_EQ(clicks.size(), 1u);
    input.removeSource(bot);
}

// The whole bot before a run: with the screens it taps Play (and nothing else); without them
// it taps the centre, the stand-in of a game without screens.
TEST(AutoplayBotScreens, TapsPlayWhereThereAreScreensAndTheCentreWhereThereAreNone) {
    game_test::TempContent content;
    game_test::GameWorld world(game_test::writeSmallGame(content), content.assets());
    engine::Input input(540, 960);
    engine::UiSystem ui(nullptr, content.assets());
    world.scene.addSystem(input);
    world.scene.setService<engine::Input>(&input);
    world.scene.addSystem(ui);
    world.root->setActive(true);
    world.core->Warmup(0);
    game::AutoplayBot bot(*world.core);
    input.addSource(bot);

    std::vector<game::BotAction> actions;
    for (int i = 0; i < 90; ++i) {
        world.scene.frame(kFrame);
        actions.push_back(bot.lastAction());
    }
    EXPECT_EQ(actions.front(), game::BotAction::Press) << "no screens: the centre tap";

    engine::GameObject& menu = world.scene.createObject("MainMenu");
    menu.addComponent<engine::Canvas>();
    engine::GameObject& playObject = world.scene.createObject("PlayButton", &menu);
    playObject.addComponent<engine::ScreenRect>().sizeDelta = {300, 160};
    playObject.addComponent<engine::Image>();
    int played = 0;
    playObject.addComponent<engine::Button>().onClick.addListener(playObject, [&] { ++played; });
    int taps = 0;
    int presses = 0;
    for (int i = 0; i < 200; ++i) {
        world.scene.frame(kFrame);
        taps += bot.lastAction() == game::BotAction::Tap;
        presses += bot.lastAction() == game::BotAction::Press;
    }
    EXPECT_EQ(played, 1);
    EXPECT_EQ(taps, 2) << "a press and its release";
    EXPECT_EQ(presses, 0) << "no centre taps once there are screens";
    input.removeSource(bot);
}

}  // namespace
