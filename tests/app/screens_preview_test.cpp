// The screens' pictures in every shipped language, through the command line: every screen drawn,
// no text showing a missing key and no character without a font (the text layer's warning).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app_folder.h"
#include "engine/render/display.h"
#include "run_app.h"
#include "tests/support/test_folder.h"

namespace {

using testing_app::runAppCaptured;

// Each name is the stem of a PNG the preview must write in every language's folder, so a new
// screen goes unchecked until it is added here.
constexpr const char* kScreens[] = {"main_menu", "in_game", "paused",
                                    "game_over", "victory", "debug_levels"};

class ScreensPreview : public testing_app::AppFolderTest {
protected:
    // A machine that cannot open an offscreen display skips these tests instead of failing them,
    // because a skip raised in SetUp keeps the test body from running. The display opened here
    // only answers that question; the result is not kept.
    void SetUp() override {
        AppFolderTest::SetUp();
        std::string why;
        if (!engine::openDisplay({engine::VideoMode::Offscreen, 16, 16}, why)) GTEST_SKIP() << why;
    }
    // A missing texts.txt gives an empty string, not an error. The search for "#" would pass on
    // that, so the searches for expected lines are what catch an absent file.
    static std::string texts(const std::filesystem::path& folder) {
        std::ifstream in(folder / "texts.txt");
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    std::vector<std::string> args(const std::filesystem::path& out) const {
        return {"--preview-screens", out.string(),           "--frames", "30",
                "--data-dir",        (dir / "data").string()};
    }
};

TEST_F(ScreensPreview, EveryScreenInEveryLanguageShowsItsOwnTextsAndNoMissingOne) {
    const auto out = dir / "screens";
    const testing_app::AppOutput run = runAppCaptured(args(out));
    EXPECT_EQ(run.status, 0) << run.err;
    // Checked apart from the exit status, so that a run which succeeds but prints a warning, such
    // as one about a character without a font, still fails.
    EXPECT_EQ(programLines(run.err), std::vector<std::string>{});
    EXPECT_TRUE(std::filesystem::is_regular_file(out / "languages.png"));
    const struct {
        const char* code;
        const char* play;  // the main menu's play button
    } kLanguages[] = {{"en", "PLAY"},     {"fr", "JOUER"},  {"de", "SPIELEN"}, {"es", "JUGAR"},
                      {"pt_BR", "JOGAR"}, {"it", "GIOCA"},  {"ru", "ИГРАТЬ"},  {"tr", "OYNA"},
                      {"ja", "プレイ"},   {"ko", "플레이"}, {"zh_CN", "开始"}, {"ar", "العب"}};
    for (const auto& language : kLanguages) {
        SCOPED_TRACE(language.code);
        for (const char* screen : kScreens)
            EXPECT_TRUE(std::filesystem::is_regular_file(out / language.code /
                                                         (std::string(screen) + ".png")))
                << screen;
        const std::string shown = texts(out / language.code);
        // The screen's name before the text and the newline after it pin the whole line: for
        // French only "main_menu: JOUER" matches, not a longer label beginning with the same word.
        EXPECT_NE(shown.find(std::string("main_menu: ") + language.play + "\n"), std::string::npos)
            << shown;
        EXPECT_EQ(shown.find("#"), std::string::npos) << shown;
        // The same English title is expected in all twelve languages.
        EXPECT_NE(shown.find("debug_levels: DEFAULT LEVELS\n"), std::string::npos) << shown;
    }
}

// A key the locale lacks shows as "#key#" on its screen: said, and the exit is 1.
TEST_F(ScreensPreview, AMissingTranslationIsAProblemNamingTheScreen) {
    const auto content = dir / "content";
    std::filesystem::copy(gameContent, content, std::filesystem::copy_options::recursive);
    const auto french = content / "locales" / "fr.json";
    std::string text = testing_support::fileText(french);
    const std::string play = "\"play\",";
    // Without this stop, a key that is not found would give npos as the position, and replace
    // would throw.
    ASSERT_NE(text.find(play), std::string::npos);
    // The quotes and the comma are part of the match, so longer names containing the word are left
    // alone. The file stays valid JSON, and only the lookup of "play" fails.
    text.replace(text.find(play), play.size(), "\"plays\",");
    testing_support::writeText(french, text);
    std::vector<std::string> command = args(dir / "screens");
    command.insert(command.end(), {"--language", "fr", "--content-dir", content.string()});
    const testing_app::AppOutput run = runAppCaptured(command);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(
        run.err.find("fr: main_menu: Screens/MainMenu/SafeArea/PlayButton/Label shows \"#play#\""),
        std::string::npos)
        << run.err;
}

// A wrong argument exits with 2, whereas a problem found in the content exits with 1. The codes
// are listed in the order of kLanguages above.
TEST_F(ScreensPreview, AnUnknownLanguageIsAUsageErrorListingTheCodes) {
    const testing_app::AppOutput run = runAppCaptured(
        {"--headless", "--frames", "1", "--language", "xx", "--data-dir", (dir / "data").string()});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--language xx is not a shipped locale; the codes are: en, fr, de, es, "
                           "pt_BR, it, ru, tr, ja, ko, zh_CN, ar"),
              std::string::npos)
        << run.err;
}

}  // namespace
