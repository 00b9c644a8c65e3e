// The localisation's language bar joins the scene's debug panel while the manager lives.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/debug/debug_panel.h"
#include "engine/render/display.h"
#include "toolkit/ui/localization_manager.h"

namespace {

using engine::SystemLanguage;
using toolkit::LocaleDef;
using toolkit::LocalesList;
using toolkit::LocalizationManager;

// Each test gets a scene with a debug panel on a headless display. The panel runs as a system of
// the scene but is not yet its DebugPanel service, which is the difference the two tests turn on.
struct LanguageBar : ::testing::Test {
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        std::string error;
        display = engine::openDisplay({engine::VideoMode::Headless, 540, 960}, error);
        ASSERT_TRUE(display) << error;
        panel = std::make_unique<engine::DebugPanel>(*display);
        scene.addSystem(*panel);
    }
    void TearDown() override {
        // The check covers a SetUp that stopped at a failed assertion before the panel was made.
        // Members are destroyed in reverse order, panel before scene, so the scene has to let go
        // of it here.
        if (panel) scene.removeSystem(*panel);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    // The locales are built in memory. The manager gets its list, and has automatic language
    // choice switched off, before it joins the scene.
    LocalizationManager& manager() {
        auto list = std::make_shared<LocalesList>();
        for (auto [language, code] :
             {std::pair{SystemLanguage::English, "EN"}, std::pair{SystemLanguage::French, "FR"}}) {
            auto locale = std::make_shared<LocaleDef>();
            locale->language = language;
            locale->languageCode = code;
            list->locales.emplace_back(locale, std::string("locales/") + code + ".json");
        }
        auto m = std::make_unique<LocalizationManager>();
        m->localesList = {list, "config/Locales.json"};
        m->autoSetLang = false;
        return scene.createObject("Localization").addComponent(std::move(m));
    }

    engine::Scene scene;
    std::unique_ptr<engine::Display> display;
    std::unique_ptr<engine::DebugPanel> panel;
};

TEST_F(LanguageBar, JoinsThePanelOfItsSceneWhileItLives) {
    // The service must be set before the manager is created, because the manager adds its section
    // on joining the scene.
    scene.setService<engine::DebugPanel>(panel.get());
    LocalizationManager& m = manager();
    EXPECT_EQ(panel->sections.size(), 1u);
    m.SetLanguage(SystemLanguage::French);
    panel->setVisible(true);
    scene.frame(1 / 60.0f);  // drawn: nothing pressed, nothing changes
    scene.frame(1 / 60.0f);
    ASSERT_TRUE(m.CurrentLocale());
    EXPECT_EQ(m.CurrentLocale()->languageCode, "FR");
    // Destroyed while the panel still exists, so the manager can take its section out again; the
    // last frame then draws without it.
    scene.destroyImmediate(m.gameObject());
    EXPECT_EQ(panel->sections.size(), 0u);
    scene.frame(1 / 60.0f);
}

// The panel is still a system here, but with no service set the manager does not find it.
TEST_F(LanguageBar, ASceneWithoutAPanelHasNoBar) {
    manager();
    EXPECT_EQ(panel->sections.size(), 0u);
}

}  // namespace
