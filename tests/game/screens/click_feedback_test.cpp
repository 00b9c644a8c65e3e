// Every button and switch below the feedback gives a small haptic tick when clicked, paused
// game or not.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "game/screens/ui_click_feedback.h"
#include "toolkit/device/vibration_manager.h"

namespace {

// Counts only the Info lines that are exactly this text, each match adding 1, so other log output
// does not disturb the number.
size_t ticks(const engine::log::Capture& capture) {
    size_t n = 0;
    for (const std::string& line : capture.texts(engine::log::Level::Info))
        n += line == "Vibrate SMALL";
    return n;
}

TEST(ClickFeedback, EveryButtonAndSwitchTicksAlsoInAPause) {
    engine::Scene scene;
    engine::GameObject& root = scene.createObject("Screens");
    // The tree stays inactive while it is built, so the feedback wakes with the button and the
    // switch already below it. The button's parent is still inactive then, which covers screens
    // opened later.
    root.setActive(false);
    root.addComponent<toolkit::VibrationManager>();
    engine::GameObject& hidden = scene.createObject("Hidden", &root);
    hidden.setActive(false);
    engine::Button& button =
        scene.createObject("PlayButton", &hidden).addComponent<engine::Button>();
    engine::Toggle& toggle =
        scene.createObject("SoundToggle", &root).addComponent<engine::Toggle>();
    root.addComponent<game::UIClickFeedback>();
    root.setActive(true);
    hidden.setActive(true);
    // Both are static and outlive a test, so they are set here whatever ran before.
    toolkit::VibrationManager::Enabled = true;
    toolkit::VibrationManager::ResetThrottle();

    const engine::log::Capture capture;
    button.click();
    scene.frame(1.0f);
    // Setting the opposite of the present value makes this a real change whichever way the switch
    // starts.
    toggle.setIsOn(!toggle.isOn);
    EXPECT_EQ(ticks(capture), 2u);

    scene.time().timeScale = 0;  // a pause: game time stands still
    button.click();
    button.click();
    // The two ticks from before and one for each click, with no frame run in between.
    EXPECT_EQ(ticks(capture), 4u);
}

}  // namespace
