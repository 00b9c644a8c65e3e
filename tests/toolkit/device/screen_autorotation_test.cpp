#include <gtest/gtest.h>

#include <array>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "toolkit/device/screen_autorotation.h"

namespace {

using engine::ScreenOrientation;
using toolkit::ScreenAutorotation;

// This order fixes what each index means in the arrays returned by allowed() and in the expected
// rows of the tests, so a reordering here has to be repeated there.
constexpr std::array kFour = {ScreenOrientation::Portrait, ScreenOrientation::PortraitUpsideDown,
                              ScreenOrientation::LandscapeLeft, ScreenOrientation::LandscapeRight};

bool switchOn() {
    return true;
}
bool switchOff() {
    return false;
}

// The screen settings are the device's, kept process-wide: each case starts from a fixed
// portrait with every rotation forbidden, and puts the defaults back.
struct Autorotation : ::testing::Test {
    Autorotation() {
        scene.addSystem(input);
        scene.setService<engine::Input>(&input);
        setAll(false);
        engine::setScreenOrientation(ScreenOrientation::Portrait);
    }
    ~Autorotation() override {
        // The input system is declared after the scene and so is destroyed before it; taking it
        // out here keeps the scene from holding a system that is already gone.
        scene.removeSystem(input);
        setAll(true);
        engine::setScreenOrientation(ScreenOrientation::Portrait);
    }
    static void setAll(bool allowed) {
        for (ScreenOrientation o : kFour) engine::setAutorotatesTo(o, allowed);
    }
    static std::array<bool, 4> allowed() {
        std::array<bool, 4> out{};
        for (size_t i = 0; i < kFour.size(); ++i) out[i] = engine::autorotatesTo(kFour[i]);
        return out;
    }
    ScreenAutorotation& make(bool (*deviceSwitch)(), bool landscape = false) {
        ScreenAutorotation& a = scene.createObject("Screen").addComponent<ScreenAutorotation>();
        a.deviceAutoRotationIsOn = deviceSwitch;
        a.landscapeSupported = landscape;
        // One frame runs with the switch and the landscape flag already in place, before a test
        // sends its first key.
        scene.frame(1 / 60.0f);
        return a;
    }
    void frameWith(engine::Key key) {
        input.keyPress(key);
        scene.frame(1 / 60.0f);
    }

    engine::Scene scene;
    engine::Input input;
};

TEST_F(Autorotation, FocusGainedFollowsTheDeviceSwitchAndPortraitStaysAllowed) {
    struct Case {
        bool (*deviceSwitch)();
        bool landscapeSupported;
        std::array<bool, 4> expected;  // portrait, upside down, landscape left, right
    };
    const Case cases[] = {
        {switchOff, false, {true, false, false, false}},
        {switchOn, false, {true, true, false, false}},
        {switchOff, true, {true, false, false, false}},
        {switchOn, true, {true, true, true, true}},
    };
    // Every case forbids all rotations again, so a true in the result was set by this case's
    // component. Destroying the object at the end keeps an earlier component, with another switch,
    // from answering the next FocusGained.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "switch " << c.deviceSwitch() << ", landscape " << c.landscapeSupported);
        setAll(false);
        engine::setScreenOrientation(ScreenOrientation::Portrait);
        ScreenAutorotation& a = make(c.deviceSwitch, c.landscapeSupported);
        frameWith(engine::Key::FocusGained);
        EXPECT_EQ(allowed(), c.expected);
        EXPECT_EQ(engine::requestedScreenOrientation(), ScreenOrientation::AutoRotation);
        scene.destroy(a.gameObject());
    }
}

TEST_F(Autorotation, OnlyFocusGainedAppliesTheSwitch) {
    make(switchOn);
    EXPECT_EQ(engine::requestedScreenOrientation(), ScreenOrientation::Portrait) << "no focus yet";
    frameWith(engine::Key::FocusLost);
    frameWith(engine::Key::Back);
    // The switch is on, so upside down would have become true here if either of the two keys had
    // applied it.
    EXPECT_EQ(allowed(), (std::array{false, false, false, false}));
    EXPECT_EQ(engine::requestedScreenOrientation(), ScreenOrientation::Portrait);
    frameWith(engine::Key::FocusGained);
    EXPECT_EQ(allowed(), (std::array{true, true, false, false}));
}

// The switch turned off while the game was in the background counts when it comes back.
TEST_F(Autorotation, TheSwitchIsReadAgainOnEveryReturn) {
    ScreenAutorotation& a = make(switchOn);
    frameWith(engine::Key::FocusGained);
    EXPECT_TRUE(engine::autorotatesTo(ScreenOrientation::PortraitUpsideDown));
    // Only the function pointer changes. FocusLost must leave the old answer standing, and the
    // next FocusGained takes upside down away again.
    a.deviceAutoRotationIsOn = switchOff;
    frameWith(engine::Key::FocusLost);
    EXPECT_TRUE(engine::autorotatesTo(ScreenOrientation::PortraitUpsideDown));
    frameWith(engine::Key::FocusGained);
    EXPECT_FALSE(engine::autorotatesTo(ScreenOrientation::PortraitUpsideDown));
    EXPECT_TRUE(engine::autorotatesTo(ScreenOrientation::Portrait));
}

TEST(DeviceAutoRotation, ADesktopAnswersOff) {
    EXPECT_FALSE(engine::deviceAutoRotationIsOn());
}

}  // namespace
