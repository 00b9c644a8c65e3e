#include <gtest/gtest.h>

#include <memory>

#include "tests/toolkit/ui/counter_world.h"
#include "toolkit/ui/ui_debug_toggle.h"

namespace {

using toolkit::UIDebugToggle;

// The toggle's pieces: an invisible button, the password entry with its submit button, the
// tools, the part always shown, and a hold button. Frames of 1/20 s of unscaled time.
struct DebugToggle : ::testing::Test, counter_test::CounterWorld {
    static constexpr float kStep = 0.05f;

    UIDebugToggle& make(bool shipsWithoutPassword = false) {
        engine::GameObject& root = scene.createObject("Debug", canvas);
        auto piece = [&](const char* name) { return &scene.createObject(name, &root); };
        engine::GameObject* button = piece("Toggle");
        alpha = &button->addComponent<engine::GroupAlpha>();
        button->addComponent<engine::Button>();
        entry = piece("Password");
        input = &entry->addComponent<engine::TextInput>();
        submit = &piece("Submit")->addComponent<engine::Button>();
        tools = piece("Tools");
        always = piece("Always");
        hold = &piece("Hold")->addComponent<toolkit::UIHoldButton>();
        auto toggle = std::make_unique<UIDebugToggle>();
        toggle->debugToggle = alpha;
        toggle->passwordPanel = entry;
        toggle->passInput = input;
        toggle->passSumbitButton = submit;
        toggle->lockedPanel = tools;
        toggle->nonLockedPanel = always;
        toggle->holdUnlockButton = hold;
        toggle->lockInEditor = true;  // a development build locked as on a phone
        if (shipsWithoutPassword) toggle->buildDefaultPassword = "";
        return root.addComponent(std::move(toggle));
    }
    void wait(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kStep) scene.frame(kStep);
    }
    void tap() { alpha->gameObject().getComponent<engine::Button>()->click(); }
    // Which of the password entry, the tools and the always-shown part are open.
    std::string shown() const {
        return std::string(entry->activeSelf() ? "password " : "") +
               (tools->activeSelf() ? "tools " : "") + (always->activeSelf() ? "panel" : "");
    }

    engine::GroupAlpha* alpha = nullptr;
    engine::GameObject* entry = nullptr;
    engine::TextInput* input = nullptr;
    engine::Button* submit = nullptr;
    engine::GameObject* tools = nullptr;
    engine::GameObject* always = nullptr;
    toolkit::UIHoldButton* hold = nullptr;
};

TEST_F(DebugToggle, FourQuickTapsOpenThePasswordEntryAndAPauseStartsTheCountAgain) {
    UIDebugToggle& t = make();
    scene.frame(kStep);
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(alpha->alpha, 0.0f);  // invisible, still tappable
    for (int i = 0; i < 3; ++i) {
        tap();
        wait(0.2f);
    }
    wait(0.1f);  // 0.3 s since the third tap
    tap();
    EXPECT_EQ(t.tryOpenCount, 1);
    EXPECT_EQ(shown(), "");
    for (int i = 0; i < 3; ++i) {
        wait(0.2f);
        tap();
    }
    EXPECT_EQ(shown(), "password panel");
    EXPECT_EQ(alpha->alpha, 1.0f);
}

TEST_F(DebugToggle, OnlyTheExactPasswordUnlocksAndThenOneTapClosesOrOpens) {
    make();
    hold->onHold.invoke();  // a long press while locked: the password entry, not the tools
    EXPECT_EQ(shown(), "password panel");
    input->text = "ZUVO";
    submit->click();
    EXPECT_EQ(shown(), "password panel");
    input->text = "zuvo";
    submit->click();
    EXPECT_EQ(shown(), "tools panel");
    tap();
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(alpha->alpha, 1.0f);  // unlocked and closed: the toggle shows
    tap();
    EXPECT_EQ(shown(), "tools panel");
}

// A build that ships holds no password: without one in the content nothing opens the tools,
// neither taps, nor the hold button, nor a guess at the development password.
TEST_F(DebugToggle, AShippingBuildWithoutAPasswordHasNoDebugTools) {
    UIDebugToggle& t = make(true);
    EXPECT_FALSE(t.available());
    EXPECT_FALSE(alpha->gameObject().activeSelf());
    for (int i = 0; i < 6; ++i) t.ToggleClicked();
    hold->onHold.invoke();
    input->text = "zuvo";
    submit->click();
    t.SubmitPassword();
    EXPECT_EQ(shown(), "");
}

}  // namespace
