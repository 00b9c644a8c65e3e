// The small UI helpers: the hold button's timing, the input-blocking test, the move to a
// target, the text wrapper, the toggle's off graphic and pinning over the world.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/content_folder.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/group_alpha.h"
#include "engine/ui/image.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/text_label.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_resources.h"
#include "tests/support/alloc_counter.h"
#include "toolkit/ui/text_wrapper.h"
#include "toolkit/ui/ui_align_to_world.h"
#include "toolkit/ui/ui_hold_button.h"
#include "toolkit/ui/ui_input_blocker.h"
#include "toolkit/ui/ui_move_to_target.h"
#include "toolkit/ui/ui_non_drawing_graphic.h"
#include "toolkit/ui/ui_toggle_off_graphic.h"
#include "toolkit/ui/ui_utils.h"

namespace {

using engine::Vec2;

// An element of `size` canvas units centred at `centre` (from the canvas's bottom-left).
engine::ScreenRect& addRect(engine::GameObject& parent, const char* name, Vec2 centre, Vec2 size) {
    engine::GameObject& o = parent.scene().createObject(name, &parent);
    engine::ScreenRect& r = o.addComponent<engine::ScreenRect>();
    r.anchorMin = r.anchorMax = Vec2(0.0f);
    r.anchoredPosition = centre;
    r.sizeDelta = size;
    return r;
}

engine::GameObject& addImage(engine::GameObject& parent, const char* name, Vec2 centre, Vec2 size) {
    engine::GameObject& o = addRect(parent, name, centre, size).gameObject();
    o.addComponent<engine::Image>();
    return o;
}

// Pressed at the start, released after `releaseAfter` seconds (never when negative), with
// frames of a quarter second (exact in floats): how often it fires within three seconds.
TEST(UIHoldButton, FiresOnceWhenHeldStrictlyLongerThanItsDuration) {
    struct Case {
        float holdDuration;
        float releaseAfter;
        int fired;
        int firedAtFrame;  // -1: never
    };
    const Case cases[] = {
        {1, 0.75f, 0, -1},                 // released before
        {1, 1.0f, 0, -1},                  // held exactly the duration: not longer
        {1, -1, 1, 5},                     // fires the frame after the duration, once
        {1, 1.25f, 1, 5},  {0, -1, 1, 1},  // no duration: the first frame after the press
    };
    for (const Case& c : cases) {
        engine::Scene scene;
        auto& button = scene.createObject("Hold").addComponent<toolkit::UIHoldButton>();
        button.holdDuration = c.holdDuration;
        int fired = 0, firedAt = -1;
        button.onHold.addListener(button, [&] {
            ++fired;
            firedAt = scene.time().frameCount;
        });
        scene.frame(0.25f);
        const int pressFrame = scene.time().frameCount;
        button.onPointerDown({});
        for (int i = 1; i <= 12; ++i) {
            scene.frame(0.25f);
            if (c.releaseAfter >= 0 && float(i) * 0.25f >= c.releaseAfter) button.onPointerUp({});
        }
        EXPECT_EQ(fired, c.fired) << c.holdDuration << " released after " << c.releaseAfter;
        if (c.firedAtFrame >= 0) {
            EXPECT_EQ(firedAt - pressFrame, c.firedAtFrame);
        }
    }
}

// A screen at the reference resolution, laid out once: a panel, a button with a plain label
// over it, a blocker, a button in a group that lets touches through, and empty space.
class InputBlocking : public ::testing::Test {
protected:
    InputBlocking() {
        engine::Canvas& canvas = scene.createObject("Canvas").addComponent<engine::Canvas>();
        engine::GameObject& root = canvas.gameObject();
        addImage(root, "Panel", {540, 960}, {1000, 1000});
        addImage(root, "Button", {300, 700}, {200, 100}).addComponent<engine::Button>();
        addImage(root, "Label", {300, 700}, {150, 50});  // in front of the button
        addImage(root, "Blocker", {800, 700}, {200, 100}).addComponent<toolkit::UIInputBlocker>();
        engine::GameObject& ghosts = addRect(root, "Ghosts", {540, 1200}, {200, 200}).gameObject();
        ghosts.addComponent<engine::GroupAlpha>().blocksTouches = false;
        addImage(ghosts, "Ghost", {100, 100}, {100, 100}).addComponent<engine::Button>();
        engine::GameObject& area = addRect(root, "Area", {540, 1700}, {200, 100}).gameObject();
        area.addComponent<toolkit::UITouchable>();
        area.addComponent<toolkit::UIInputBlocker>();
        engine::layOutCanvas(canvas, {1080, 1920});
    }
    engine::Scene scene;
};

TEST_F(InputBlocking, AnyButtonOrBlockerUnderThePointBlocks) {
    struct Case {
        Vec2 point;
        bool blocked;
    };
    const Case cases[] = {
        {{540, 960}, false},   // the panel only
        {{300, 700}, true},    // a label in front of the button: the button behind still counts
        {{380, 700}, true},    // the button's edge, beside the label
        {{800, 700}, true},    // the blocker
        {{540, 1200}, false},  // a button in a group that lets touches through
        {{20, 20}, false},     // nothing
        {{600, 1700}, true},   // an invisible touch area that blocks
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toolkit::UIUtils::IsInputBlocked(scene, c.point), c.blocked)
            << c.point.x << ", " << c.point.y;
    }
}

TEST_F(InputBlocking, AnInvisibleTouchAreaDrawsNothing) {
    engine::Assets assets(engine::defaultContentDir());
    engine::UiResources resources(assets);
    auto* area = scene.find("Area")->getComponent<toolkit::UITouchable>();
    area->prepare(resources, 1);
    EXPECT_EQ(area->mesh().quadCount(), 0u);
}

TEST_F(InputBlocking, TakesNothingFromTheHeapOnceWarm) {
    toolkit::UIUtils::IsInputBlocked(scene, {300, 700});
    testing_support::AllocationScope scope;
    for (int i = 0; i < 100; ++i) {
        toolkit::UIUtils::IsInputBlocked(scene, {300, 700});
        toolkit::UIUtils::IsInputBlocked(scene, {20, 20});
    }
    EXPECT_EQ(scope.count(), 0u);
}

class MoveToTarget : public ::testing::Test {
protected:
    MoveToTarget() {
        canvas = &scene.createObject("Canvas");
        canvas->setActive(false);
        target = &addRect(*canvas, "Target", {310.5f, -47.25f}, {10, 10});
        element = &addRect(*canvas, "Coin", {0, 0}, {10, 10});
        move = &element->gameObject().addComponent<toolkit::UIMoveToTarget>();
        move->target = target;
        move->autoStart = false;
        move->onMoveDone.addListener(*move, [this] { done.push_back(scene.time().frameCount); });
    }
    engine::Scene scene;
    engine::GameObject* canvas = nullptr;
    engine::ScreenRect* target = nullptr;
    engine::ScreenRect* element = nullptr;
    toolkit::UIMoveToTarget* move = nullptr;
    std::vector<int> done;
};

// Curves that go on past the end of the move: the last step, which overshoots the duration,
// still ends on the target.
TEST_F(MoveToTarget, TheLastStepLandsExactlyOnTheTarget) {
    move->animDuration = 0.3f;
    move->xCurve = engine::AnimationCurve::linear(0, 0, 2, 2);
    move->yCurve = engine::AnimationCurve({{0, 0}, {0.5f, 1.5f}, {1, 1}, {2, 4}});
    canvas->setActive(true);                              // starts on activation
    for (int i = 0; i < 60; ++i) scene.frame(1 / 70.0f);  // no whole number of frames
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(element->anchoredPosition.x, target->anchoredPosition.x);
    EXPECT_EQ(element->anchoredPosition.y, target->anchoredPosition.y);
}

TEST_F(MoveToTarget, WithoutDurationItEndsAtOnceWithoutMoving) {
    canvas->setActive(true);
    scene.frame(1 / 60.0f);
    scene.frame(1 / 60.0f);
    EXPECT_EQ(done.size(), 1u);
    EXPECT_EQ(element->anchoredPosition, Vec2(0.0f));
}

TEST(TextWrapper, WritesEveryActiveLabelFoundAtCreation) {
    engine::Scene scene;
    engine::GameObject& root = scene.createObject("Title");
    root.setActive(false);
    auto& shown = scene.createObject("Shown", &root).addComponent<engine::TextLabel>();
    engine::GameObject& hidden = scene.createObject("Hidden", &root);
    auto& late = hidden.addComponent<engine::TextLabel>();
    hidden.setActive(false);
    auto& wrapper = root.addComponent<toolkit::TextWrapper>();
    root.setActive(true);
    hidden.setActive(true);  // too late to be found
    wrapper.setText("Level 3");
    EXPECT_EQ(wrapper.text(), "Level 3");
    EXPECT_EQ(shown.text, "Level 3");
    EXPECT_EQ(late.text, "");
}

TEST(UIToggleOffGraphic, ShowsItsGraphicWhileTheToggleIsOff) {
    engine::Scene scene;
    engine::GameObject& o = scene.createObject("Sound");
    o.setActive(false);
    auto& toggle = o.addComponent<engine::Toggle>();
    toggle.isOn = true;
    auto& crossed = scene.createObject("Crossed", &o).addComponent<engine::Image>();
    o.addComponent<toolkit::UIToggleOffGraphic>().offGraphic = &crossed;
    o.setActive(true);
    EXPECT_FALSE(crossed.gameObject().activeSelf());
    toggle.setIsOn(false);
    EXPECT_TRUE(crossed.gameObject().activeSelf());
    toggle.setIsOn(true);
    EXPECT_FALSE(crossed.gameObject().activeSelf());
}

TEST(AlignToWorld, PinsTheElementOverTheWorldPoint) {
    engine::Scene scene;
    engine::Camera& camera = scene.createObject("Camera").addComponent<engine::Camera>();
    engine::Canvas& canvas = scene.createObject("Canvas").addComponent<engine::Canvas>();
    engine::layOutCanvas(canvas, {540, 960});
    engine::ScreenRect& rect = addRect(canvas.gameObject(), "Marker", {0, 0}, {10, 10});
    // Half way to the right edge of the view, ten units ahead.
    const float halfHeight = 10 * std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    const engine::Vec3 point(0.5f * halfHeight * camera.aspect(), 0, 10);
    const engine::Vec3 viewport = camera.worldToViewportPoint(point);
    ASSERT_GT(viewport.z, 0);
    ASSERT_TRUE(toolkit::UIUtils::AlignToWorldPosition(point, rect));
    const Vec2 size = canvas.rect().size();
    EXPECT_NEAR(rect.transform().localPosition().x, (viewport.x - 0.5f) * size.x, 1e-3f);
    EXPECT_NEAR(rect.transform().localPosition().y, (viewport.y - 0.5f) * size.y, 1e-3f);

    // On the camera's plane or behind it: it stays.
    const engine::Vec3 before = rect.transform().localPosition();
    EXPECT_TRUE(toolkit::UIUtils::AlignToWorldPosition({1, 1, 0}, rect));
    EXPECT_TRUE(toolkit::UIUtils::AlignToWorldPosition({1, 1, -5}, rect));
    EXPECT_EQ(rect.transform().localPosition(), before);
}

TEST(AlignToWorld, WithoutCameraOrCanvasItSaysSoOnceAndStays) {
    engine::Scene scene;
    engine::GameObject& noCanvas = scene.createObject("Loose");
    noCanvas.addComponent<engine::ScreenRect>();
    engine::GameObject& camera = scene.createObject("Camera");
    camera.addComponent<engine::Camera>();
    engine::Canvas& canvas = scene.createObject("Canvas").addComponent<engine::Canvas>();
    engine::ScreenRect& pinned = addRect(canvas.gameObject(), "Pinned", {5, 5}, {10, 10});
    engine::log::Capture log;
    auto& loose = noCanvas.addComponent<toolkit::UIAlignToWorldPosition>();
    loose.targetPosition = {0, 0, 10};
    loose.keepAligned = true;
    for (int i = 0; i < 3; ++i) scene.frame(1 / 60.0f);
    EXPECT_EQ(log.count(engine::log::Level::Error), 1u);

    scene.destroyImmediate(camera);
    const engine::Vec3 before = pinned.transform().localPosition();
    auto& follower = pinned.gameObject().addComponent<toolkit::UIAlignToWorldTarget>();
    follower.target = &noCanvas;
    follower.keepAligned = true;
    for (int i = 0; i < 3; ++i) scene.frame(1 / 60.0f);
    EXPECT_EQ(log.count(engine::log::Level::Error), 2u);
    EXPECT_EQ(pinned.transform().localPosition(), before);
}

}  // namespace
