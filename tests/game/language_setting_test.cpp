// The player's language: the main menu's button goes through the locales in list order and
// round again, the choice is kept in the preference store and applied at the next start; a
// kept code the locales no longer have leaves the system's language.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/assets.h"
#include "engine/core/content_folder.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/preferences.h"
#include "game/flow/shell/app_settings.h"
#include "game/flow/shell/saved_data_controller.h"
#include "tests/game/app_world.h"
#include "toolkit/ui/localization_manager.h"

namespace {

class LanguageSetting : public ::testing::Test {
protected:
    // A start of the app: the localisation in English (as the system speaks), then the
    // settings.
    struct Start {
        explicit Start(engine::Assets& assets) : scene(&assets) {
            engine::GameObject& object = scene.createObject("Localization");
            object.setActive(false);
            localization = &object.addComponent<toolkit::LocalizationManager>();
            std::string error;
            localization->localesList = engine::AssetRef<toolkit::LocalesList>(
                assets.tryLoad<toolkit::LocalesList>("config/Locales.json", error),
                "config/Locales.json");
            localization->autoSetLang = false;
            object.setActive(true);
            localization->SetLanguageCode("en");
            engine::GameObject& app = scene.createObject("App");
            app.setActive(false);
            auto& saved = app.addComponent<game::SavedDataController>();
            settings = &app.addComponent<game::AppSettings>();
            settings->savedDataController = engine::Ref<game::SavedDataController>(saved);
            app.setActive(true);
        }
        std::string current() const { return localization->CurrentLocale()->languageCode; }

        engine::Scene scene;
        toolkit::LocalizationManager* localization = nullptr;
        game::AppSettings* settings = nullptr;
    };

    game_test::FreshDataFolder folder;
    engine::log::Capture log;
    engine::Assets assets{engine::defaultContentDir()};
};

TEST_F(LanguageSetting, TheButtonGoesRoundTheLocalesAndTheChoiceIsKeptForTheNextStart) {
    {
        Start first(assets);
        EXPECT_EQ(first.settings->LanguageCode(), "");
        const std::vector<std::string> codes = first.localization->LanguageCodes();
        ASSERT_EQ(codes.size(), 12u);
        for (size_t i = 1; i <= codes.size(); ++i) {
            first.settings->NextLanguage();
            EXPECT_EQ(first.current(), codes[i % codes.size()]);
        }
        first.settings->NextLanguage();
        EXPECT_EQ(first.current(), "fr");
        EXPECT_EQ(engine::preferences(first.scene).getString("language"), "fr");
    }
    Start second(assets);
    EXPECT_EQ(second.current(), "fr");
    second.settings->SetLanguageCode("xx");  // unknown: nothing changes
    EXPECT_EQ(second.current(), "fr");
    EXPECT_EQ(second.settings->LanguageCode(), "fr");
}

TEST_F(LanguageSetting, AKeptCodeWithoutALocaleLeavesTheSystemsLanguage) {
    engine::Preferences(engine::preferencesFile()).setString("language", "tlh");
    Start start(assets);
    EXPECT_EQ(start.current(), "en");
}

}  // namespace
