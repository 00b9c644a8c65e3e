// Touch input: the first touch's press, drags and release reach whoever the run names as the
// receiver at that moment; the joystick's strength from the drag distance.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/ui_layout.h"
#include "game/flow/touch/input_controller.h"
#include "game/flow/touch/joystick_controller.h"
#include "tests/game/game_world.h"

namespace {

class TouchInputTest : public ::testing::Test {
protected:
    TouchInputTest() {
        game_test::registerTypes();
        world = std::make_unique<game_test::GameWorld>(game_test::writeSmallGame(content),
                                                       content.assets());
        world->scene.addSystem(input);
        world->scene.setService<engine::Input>(&input);
        core = world->core;
        controller = &core->gameObject().addComponent<game::InputController>();
        controller->core = engine::Ref<game::CoreController>(core);
        core->Warmup(0);
    }
    game_test::PlayerProbe& player() const {
        return *dynamic_cast<game_test::PlayerProbe*>(core->CurrentPlayer());
    }
    void frame() { world->frames(1); }

    game_test::TempContent content;
    std::unique_ptr<game_test::GameWorld> world;
    engine::Input input{540, 1000};
    game::CoreController* core = nullptr;
    game::InputController* controller = nullptr;
};

TEST_F(TouchInputTest, PressHoldAndReleaseReachThePlayer) {
    core->Go();
    input.pointerDown(0, {100, 200});
    frame();
    frame();  // held without moving
    input.pointerMove(0, {110, 230});
    frame();
    frame();
    input.pointerUp(0, {110, 230});
    frame();
    frame();  // nothing more once released
    EXPECT_EQ(player().inputs,
              (std::vector<std::string>{"down 100,200,0", "move 100,200,0", "move 110,230,0",
                                        "move 110,230,0", "up"}));
    EXPECT_FALSE(controller->downValid);
}

TEST_F(TouchInputTest, ATouchBeforePlayReachesThePlayerOnlyOnceItPlays) {
    input.pointerDown(0, {100, 200});  // warm-up: no receiver, yet the press is taken
    frame();
    frame();
    EXPECT_TRUE(controller->downValid);
    EXPECT_TRUE(player().inputs.empty());
    core->Go();
    frame();
    input.pointerUp(0, {100, 200});
    frame();
    // The moves after the start and the release, without a press.
    EXPECT_EQ(player().inputs, (std::vector<std::string>{"move 100,200,0", "up"}));

    // And the other way round: released after the run left play, the release reaches nobody.
    player().inputs.clear();
    input.pointerDown(0, {50, 60});
    frame();
    core->GameOver();
    input.pointerUp(0, {50, 60});
    frame();
    EXPECT_EQ(player().inputs, std::vector<std::string>{"down 50,60,0"});
    EXPECT_FALSE(controller->downValid);
}

TEST_F(TouchInputTest, ACancelledTouchSendsNothingAndStaysPressed) {
    core->Go();
    input.pointerDown(0, {100, 200});
    frame();
    input.pointerCancel(0);
    frame();
    frame();
    EXPECT_EQ(player().inputs, std::vector<std::string>{"down 100,200,0"});
    EXPECT_TRUE(controller->downValid);  // until the next accepted press
    input.pointerDown(0, {5, 5});
    frame();
    EXPECT_EQ(player().inputs.back(), "down 5,5,0");
}

// A touch that starts on a button (or a blocker) is the screen's: none of it reaches the
// player, not even the drag off the button or the release; the next touch elsewhere does.
TEST_F(TouchInputTest, ATouchStartingOnAButtonIsTheScreens) {
    engine::Canvas& canvas = world->scene.createObject("Screen").addComponent<engine::Canvas>();
    engine::GameObject& pause = world->scene.createObject("Pause", &canvas.gameObject());
    engine::ScreenRect& rect = pause.addComponent<engine::ScreenRect>();
    rect.anchorMin = rect.anchorMax = engine::Vec2(0.0f);
    rect.anchoredPosition = {200, 400};  // canvas units: pixels (100, 200) on this screen
    rect.sizeDelta = {100, 100};
    pause.addComponent<engine::Image>();
    pause.addComponent<engine::Button>();
    engine::layOutCanvas(canvas, {540, 1000});
    core->Go();
    input.pointerDown(0, {100, 200});
    frame();
    input.pointerMove(0, {300, 600});
    frame();
    input.pointerUp(0, {300, 600});
    frame();
    frame();
    EXPECT_TRUE(player().inputs.empty());
    EXPECT_FALSE(controller->downValid);
    input.pointerDown(0, {300, 600});
    frame();
    EXPECT_EQ(player().inputs, std::vector<std::string>{"down 300,600,0"});
}

TEST_F(TouchInputTest, OnlyTheFirstTouchSteers) {
    core->Go();
    input.pointerDown(0, {100, 200});
    frame();
    input.pointerDown(1, {400, 400});
    input.pointerMove(1, {420, 420});
    frame();
    EXPECT_EQ(player().inputs, (std::vector<std::string>{"down 100,200,0", "move 100,200,0"}));
}

TEST(Joystick, TheStrengthGrowsFromTheDeadZoneToTheMaximum) {
    engine::Scene scene;
    engine::Input input(540, 1000);
    scene.setService<engine::Input>(&input);
    auto& stick = scene.createObject("Stick").addComponent<game::JoystickController>();
    stick.deadZoneRatio = 0.02f;
    stick.maxScreenRatio = 0.1f;
    stick.ResetMove({300, 400, 0});
    EXPECT_EQ(stick.refMouse(), engine::Vec2(300, 400));
    struct Case {
        engine::Vec2 offset;
        float ratio;
    };
    const std::vector<Case> cases = {
        {{0, 20}, 0.0f},  {{20, 0}, 0.0f},   {{0, 60}, 0.5f},  {{-36, 48}, 0.5f},
        {{150, 0}, 1.0f}, {{0, -150}, 1.0f}, {{0, 100}, 1.0f}, {{0, 0}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y);
        const auto [move, ratio] = stick.GetMove({300 + c.offset.x, 400 + c.offset.y, 0});
        EXPECT_NEAR(ratio, c.ratio, 1e-5f);
        EXPECT_NEAR(std::hypot(move.x, move.y), c.ratio, 1e-5f);  // the ratio is its length
        if (c.ratio > 0) {
            EXPECT_NEAR(move.x * c.offset.y - move.y * c.offset.x, 0.0f, 1e-3f);  // its way
            EXPECT_GT(move.x * c.offset.x + move.y * c.offset.y, 0.0f);
        }
        EXPECT_EQ(stick.lastMove(), move);
        EXPECT_EQ(stick.refMouse(), engine::Vec2(300, 400));  // the centre does not follow
    }
    stick.ResetMove({0, 0, 0});
    EXPECT_EQ(stick.lastMove(), engine::Vec2(0.0f));
}

}  // namespace
