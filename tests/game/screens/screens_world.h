#pragma once
// The screens over the small game: the app's objects, a menu controller with the screen root,
// the pause and the five menus built in code (no animators: they show and hide at once), an
// input service, and optionally a fake SDK facade that records what the screens ask of it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/input/input.h"
#include "engine/ui/text_label.h"
#include "game/flow/shell/app_controller.h"
#include "game/screens/game_pause.h"
#include "game/screens/ui_core_game.h"
#include "game/screens/ui_game_over.h"
#include "game/screens/ui_main_menu.h"
#include "game/screens/ui_pause_menu.h"
#include "game/screens/ui_quit_menu.h"
#include "game/screens/ui_root_controller.h"
#include "game/screens/ui_victory.h"
#include "sdk/brio/meta_brio.h"
#include "tests/game/app_world.h"
#include "tests/game/game_world.h"
#include "toolkit/ui/ui_incrementable_counter.h"
#include "toolkit/ui/ui_incrementable_gauge.h"
#include "toolkit/ui/ui_menus_controller.h"

namespace game_test {

// The facade as the screens see it: a rewarded video is ready when `rewardedReady`; videos
// and interstitials answer when the test says (or at once with `answerAtOnce`).
struct FakeBrio : sdk::MetaBrio {
    bool rewardedReady = true;
    bool interstitialsAtOnce = true;
    int availabilityAsked = 0;
    int bannersShown = 0;
    std::vector<std::function<void(bool)>> rewarded;
    std::vector<std::function<void()>> interstitials;

    bool IsRewardedVideoAvailable() override {
        ++availabilityAsked;
        return rewardedReady;
    }
    void ShowRewardedVideo(std::function<void(bool)> callback, const std::string&) override {
        rewarded.push_back(std::move(callback));
    }
    void ShowInterstitial(std::function<void()> onComplete) override {
        if (interstitialsAtOnce) {
            onComplete();
        } else {
            interstitials.push_back(std::move(onComplete));
        }
    }
    void ShowBanner() override { ++bannersShown; }
};

class ScreensTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 64.0f;

    ScreensTest();
    ~ScreensTest() override;

    // The facade must come before the screens ask for it: call before launch().
    FakeBrio& addBrio();
    // Takes the app world's facade away: the screens on their own.
    void removeFacade();
    // Wakes the app and the screens, then the start-up Quit, as the game's start does.
    void launch();
    void frames(int count) { world->frames(count, kFrame); }
    void seconds(float s) { frames(int(s / kFrame + 0.5f)); }
    void back();
    // The menus shown, in hierarchy order.
    std::vector<std::string> shown() const;
    std::int64_t savedLevel() { return app->GetPlayerLevel(); }

    FreshDataFolder folder;
    TempContent content;
    std::shared_ptr<game::CoreDef> def;  // the small game's, for the test to change
    std::unique_ptr<GameWorld> world;
    engine::Input input{540, 960};
    game::CoreController* core = nullptr;
    game::AppController* app = nullptr;
    engine::GameObject* screens = nullptr;
    engine::AudioListener* listener = nullptr;
    toolkit::UIMenusController* menus = nullptr;
    game::UIRootController* root = nullptr;
    game::GamePause* pause = nullptr;
    game::UIMainMenu* mainMenu = nullptr;
    game::UIQuitMenu* quitMenu = nullptr;
    game::UICoreGame* coreGame = nullptr;
    game::UIGameOver* gameOver = nullptr;
    game::UIVictory* victory = nullptr;
    game::UIPauseMenu* pauseMenu = nullptr;
    engine::GameObject* countdown = nullptr;
    engine::TextLabel* countdownDigit = nullptr;
    // The counters and gauges the menus fill.
    toolkit::UIIncrementableCounter* menuLevel = nullptr;
    toolkit::UIIncrementableCounter* menuBest = nullptr;
    toolkit::UIIncrementableCounter* playLevel = nullptr;
    toolkit::UIIncrementableCounter* playScore = nullptr;
    toolkit::UIIncrementableGauge* playGauge = nullptr;
    toolkit::UIIncrementableCounter* playPercent = nullptr;
    toolkit::UIIncrementableCounter* overScore = nullptr;
    toolkit::UIIncrementableCounter* overLevel = nullptr;
    toolkit::UIIncrementableGauge* reviveGauge = nullptr;
    engine::GameObject* retry = nullptr;
    engine::GameObject* respawn = nullptr;
    toolkit::UIIncrementableCounter* winScore = nullptr;
    toolkit::UIIncrementableCounter* winLevel = nullptr;
    engine::GameObject* bestMarker = nullptr;

private:
    engine::GameObject& menuObject(const char* name);
    toolkit::UIIncrementableCounter& addCounter(engine::GameObject& menu, const char* name);
    toolkit::UIIncrementableGauge& addGauge(engine::GameObject& menu, const char* name);

    engine::GameObject* appObject_ = nullptr;
    engine::GameObject* brioObject_ = nullptr;
};

}  // namespace game_test
