// The debug panel as the game meets it: F1 shows it, a press over its window never reaches the
// game's input, a press elsewhere does, and its figures line counts the frame.
#include "engine/debug/debug_panel.h"
#include "engine/debug/debug_rows.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scene.h"
#include "engine/render/display.h"

namespace engine {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
// Top-left pixels: the debug panel opens at the top-left corner, the game shows below it.
constexpr float kOverX = 100, kOverY = 100;
constexpr float kAwayX = 400, kAwayY = 900;

SDL_Event mouseButton(float x, float y, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = int(x);
    e.button.y = int(y);
    return e;
}

SDL_Event mouseMotion(float x, float y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = int(x);
    e.motion.y = int(y);
    return e;
}

SDL_Event finger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 7;
    e.tfinger.x = x / kWidth;
    e.tfinger.y = y / kHeight;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    return e;
}
SDL_Event keyDown(SDL_Keycode sym) {
    return key(SDL_KEYDOWN, sym);
}

// The windowed wiring without a window: SDL's event queue, the SDL input source filtered by
// the debug panel, the game's input, and the debug panel drawing after them.
class DebugPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        std::string error;
        display = openDisplay({VideoMode::Headless, kWidth, kHeight}, error);
        panel = std::make_unique<DebugPanel>(*display);
        source.setFilter(panel.get());
        input.addSource(source);
        scene.addSystem(input);
        scene.addSystem(*panel);
    }
    void TearDown() override {
        scene.removeSystem(*panel);
        scene.removeSystem(input);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

    void frame(std::vector<SDL_Event> events = {}) {
        for (SDL_Event& e : events) SDL_PushEvent(&e);
        scene.frame(1.0f / 60.0f);
    }
    void show() {
        panel->setVisible(true);
        frame();  // lays its window out
        ASSERT_TRUE(panel->wantsPointerAt(kOverX, kOverY));
        ASSERT_FALSE(panel->wantsPointerAt(kAwayX, kAwayY));
    }

    Scene scene;
    Input input{kWidth, kHeight};
    SdlInputSource source;
    std::unique_ptr<Display> display;
    std::unique_ptr<DebugPanel> panel;
};

TEST_F(DebugPanelTest, F1ShowsAndHidesIt) {
    EXPECT_FALSE(panel->visible());
    frame({keyDown(SDLK_F1)});
    EXPECT_TRUE(panel->visible());
    frame({keyDown(SDLK_F1)});
    EXPECT_FALSE(panel->visible());
    frame({keyDown(SDLK_ESCAPE)});
    EXPECT_FALSE(input.backReleased()) << "the back key acts when it is let go";
    frame({key(SDL_KEYUP, SDLK_ESCAPE)});
    EXPECT_TRUE(input.backReleased()) << "other keys still reach the game";
}

TEST_F(DebugPanelTest, APressOverItsWindowDoesNotReachTheGame) {
    struct Case {
        const char* what;
        bool shown;
        std::vector<SDL_Event> press;
        int touches;
    };
    const Case cases[] = {
        {"mouse over the window", true, {mouseButton(kOverX, kOverY, true)}, 0},
        {"mouse away from it", true, {mouseButton(kAwayX, kAwayY, true)}, 1},
        {"mouse there, hidden", false, {mouseButton(kOverX, kOverY, true)}, 1},
        {"finger over the window", true, {finger(SDL_FINGERDOWN, kOverX, kOverY)}, 0},
        {"finger away from it", true, {finger(SDL_FINGERDOWN, kAwayX, kAwayY)}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        show();
        panel->setVisible(c.shown);
        frame(c.press);
        EXPECT_EQ(input.touchCount(), c.touches);
        // Release whatever went down, wherever it went.
        frame({mouseButton(kAwayX, kAwayY, false), finger(SDL_FINGERUP, kAwayX, kAwayY)});
        frame();
        EXPECT_EQ(input.touchCount(), 0);
    }
}

TEST_F(DebugPanelTest, APressStaysWithWhoeverItBeganWith) {
    show();
    // Begun in the game, dragged over the debug panel: the game follows it to its release.
    frame({mouseButton(kAwayX, kAwayY, true)});
    frame({mouseMotion(kOverX, kOverY)});
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.touch(0).position, Vec2(kOverX, kHeight - kOverY));
    frame({mouseButton(kOverX, kOverY, false)});
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
    frame();

    // Begun over the debug panel, dragged into the game, hidden midway: the game never sees it.
    frame({mouseButton(kOverX, kOverY, true)});
    frame({mouseMotion(kAwayX, kAwayY)});
    panel->setVisible(false);
    frame({mouseMotion(kAwayX, kAwayY + 10), mouseButton(kAwayX, kAwayY + 10, false)});
    frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(DebugPanelTest, TheFiguresLineCountsPhysicsStepsAndAllocations) {
    static size_t allocations = 100;
    panel->setAllocationCounter([] { return allocations; });
    scene.time().fixedDeltaTime = 0.02f;
    show();  // a 1/60 s frame: no step yet
    allocations += 3;
    scene.frame(0.04f);
    EXPECT_EQ(panel->figures().physicsSteps, 2);
    EXPECT_FLOAT_EQ(panel->figures().frameMilliseconds, 40.0f);
    EXPECT_EQ(panel->figures().allocations, 3);
    scene.frame(0.002f);
    EXPECT_EQ(panel->figures().physicsSteps, 0);
    EXPECT_EQ(panel->figures().allocations, 0);

    panel->setAllocationCounter(nullptr);
    scene.frame(0.02f);
    EXPECT_EQ(panel->figures().allocations, -1) << "shown as not counted";
}

TEST_F(DebugPanelTest, TheSelectionIsLetGoWhenItsObjectDies) {
    GameObject& parent = scene.createObject("Parent");
    GameObject& child = scene.createObject("Child", &parent);
    show();
    panel->select(&child);
    frame();
    EXPECT_EQ(panel->selected(), &child);
    scene.destroy(parent);
    frame();
    EXPECT_EQ(panel->selected(), nullptr);
    frame();  // draws without it
}

// A section of a service above the engine: drawn while the panel shows and its owner lives.
TEST_F(DebugPanelTest, ExtraSectionsAreDrawnWhileShownAndTheirOwnerLives) {
    GameObject& owner = scene.createObject("Localization");
    int drawn = 0;
    bool pressed = false;
    panel->sections.add(owner, [&] {
        ++drawn;
        debug_rows::label("Lang :");
        pressed = debug_rows::button("EN", true) || pressed;
        pressed =
            debug_rows::button(
                "a caption much longer than the sixty-three characters a caption keeps", false) ||
            pressed;
        debug_rows::endRow();
    });
    frame();
    EXPECT_EQ(drawn, 0) << "hidden";
    show();
    EXPECT_EQ(drawn, 1);
    frame();
    EXPECT_EQ(drawn, 2);
    EXPECT_FALSE(pressed);
    scene.destroyImmediate(owner);
    frame();
    EXPECT_EQ(drawn, 2);
}

}  // namespace
}  // namespace engine
