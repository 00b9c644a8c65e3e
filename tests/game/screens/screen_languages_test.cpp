// The shipped screens in their languages: an English start opens no font beyond the game's own
// (the CJK ones come with the first text that needs them; Arabic is in the game's font), and a
// translation with a broken format shows raw on its screen, with a warning, instead of failing.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/assets.h"
#include "engine/core/content_folder.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_system.h"
#include "tests/game/game_world.h"
#include "toolkit/ui/localization_manager.h"
#include "toolkit/ui/ui_incrementable_counter.h"

namespace {

// Loads the shipped screen templates and drives them with a LocalizationManager, checking which
// fonts the languages open and how a bad translation is shown. The first test changes the language
// on six screens at once and counts the fallback fonts after each frame. The second puts a broken
// format into a temporary locale, feeds it to the victory screen and reads back the label and the
// log. A change of language shows in the font count only after frame(), which steps the scene and
// then prepares the UI.
class ScreenLanguages : public ::testing::Test {
protected:
    void SetUp() override { game_test::registerTypes(); }

    toolkit::LocalizationManager& localization(const char* localesPath) {
        auto& manager =
            scene.createObject("Localization").addComponent<toolkit::LocalizationManager>();
        std::string error;
        manager.localesList = engine::AssetRef<toolkit::LocalesList>(
            assets.tryLoad<toolkit::LocalesList>(localesPath, error), localesPath);
        // EXPECT rather than ASSERT, since a gtest ASSERT returns without a value and so cannot
        // stand in a function that returns a reference.
        EXPECT_TRUE(manager.localesList) << error;
        manager.SetLanguageCode("en");
        return manager;
    }
    engine::GameObject& show(const char* path) {
        std::string error;
        const auto source = assets.tryLoad<engine::Template>(path, error);
        EXPECT_TRUE(source) << error;
        engine::GameObject& screen = engine::instantiate(*source, scene);
        screen.setActive(true);
        return screen;
    }
    // The scene steps first, so that the text it sets in this frame is what prepare() then lays
    // out and finds fonts for.
    void frame() {
        scene.frame(1.0f / 60.0f);
        ui.prepare(scene, {1080.0f, 1920.0f});
    }
    size_t fallbackFonts() { return ui.resources().text.fonts().fallbackCount(); }

    // Members are built in this order: the log is already capturing when the assets open, and the
    // scene and the UI are built on those assets.
    engine::log::Capture log;
    engine::Assets assets{engine::defaultContentDir()};
    engine::Scene scene{&assets};
    engine::UiSystem ui{nullptr, assets};
};

TEST_F(ScreenLanguages, AnEnglishStartOpensNoFallbackFontUntilAScriptNeedsOne) {
    scene.addSystem(ui);
    toolkit::LocalizationManager& manager = localization("config/Locales.json");
    // All six screens stay up together, so each later change of language runs over the texts of
    // all of them.
    for (const char* path : {"templates/ui_main_menu.json", "templates/ui_core_game.json",
                             "templates/ui_game_over.json", "templates/ui_victory.json",
                             "templates/ui_pause_menu.json", "templates/ad_banner.json"})
        show(path);
    frame();
    EXPECT_EQ(fallbackFonts(), 0u);
    for (const char* latin : {"fr", "de", "es", "pt_BR", "it", "ru", "tr"}) {
        manager.SetLanguageCode(latin);
        frame();
    }
    EXPECT_EQ(fallbackFonts(), 0u) << "the game's font has Latin and Cyrillic";
    manager.SetLanguageCode("ja");
    frame();
    const size_t japanese = fallbackFonts();
    EXPECT_GE(japanese, 1u);
    manager.SetLanguageCode("ko");
    frame();
    manager.SetLanguageCode("zh_CN");
    frame();
    // At least as many, not more: Korean and Chinese may add fonts or do with those Japanese
    // opened.
    EXPECT_GE(fallbackFonts(), japanese);
    // The game's font has the Arabic letters and their joined forms.
    const size_t cjk = fallbackFonts();
    manager.SetLanguageCode("ar");
    frame();
    EXPECT_EQ(fallbackFonts(), cjk);
}

// "Level {1}" has no argument 1 and "Level {0" no closing brace: both shown as they are.
TEST_F(ScreenLanguages, ABrokenFormatShowsRawOnTheVictoryScreen) {
    const struct { const char* format; } cases[] = {{"Niveau {1} réussi"}, {"Niveau {0 réussi"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        // Each case gets a scene of its own, so the manager and the screen of the case before play
        // no part in it.
        engine::Scene own(&assets);
        game_test::TempContent content;
        std::string locale = R"({"language": "English", "languageCode": "en", "keys": )";
        locale += R"({"keys": ["fmt_level_cleared"], "values": [")";
        locale += c.format;
        locale += R"("]}})";
        content.write("locales/en.json", locale);
        content.write("config/Locales.json", R"({"locales": ["locales/en.json"]})");
        engine::Assets local(content.root());
        std::string error;
        auto& manager =
            own.createObject("Localization").addComponent<toolkit::LocalizationManager>();
        manager.localesList = engine::AssetRef<toolkit::LocalesList>(
            local.tryLoad<toolkit::LocalesList>("config/Locales.json", error),
            "config/Locales.json");
        manager.SetLanguageCode("en");
        // The screen comes from the shipped content, while the locale above comes from the
        // temporary folder: only the translation differs from the game's.
        const auto source = assets.tryLoad<engine::Template>("templates/ui_victory.json", error);
        ASSERT_TRUE(source) << error;
        engine::GameObject& screen = engine::instantiate(*source, own);
        screen.setActive(true);
        // Drops what loading and instantiating logged, so that the count below covers just the
        // frame and Init.
        log.clear();
        toolkit::UIIncrementableCounter* level = nullptr;
        for (auto* counter : screen.getComponentsInChildren<toolkit::UIIncrementableCounter>())
            if (counter->strFormat == "fmt_level_cleared") level = counter;
        ASSERT_NE(level, nullptr);
        own.frame(1.0f / 60.0f);
        level->Init(3);
        // With {1}, Init(3) must leave "Niveau {1} réussi" in the label, braces included, and log
        // exactly one warning.
        EXPECT_EQ(level->gameObject().getComponent<engine::TextLabel>()->text, c.format);
        EXPECT_EQ(log.count(engine::log::Level::Warning), 1u);
    }
}

}  // namespace
