// The locales checked against the default: each fault a designer or a translator makes is one
// line naming the file, the key and what is wrong; a text too long for its label is found by
// shaping it at the reference resolution.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/assets.h"
#include "game/validation/locale_problems.h"
#include "tests/game/game_world.h"
#include "toolkit/ui/locale_def.h"

namespace {

// A screen at the reference size: a 400 x 100 title that stays its size, a 400 x 100 button
// label that may shrink to 40 units, and a localised counter.
const char* kScreen = R"({"name": "Screen", "components": [{"type": "Canvas"}], "children": [
  {"name": "Title", "components": [
    {"type": "ScreenRect", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
     "sizeDelta": [400, 100]},
    {"type": "TextLabel", "fontSize": 60, "wrap": false},
    {"type": "TextWrapper"}, {"type": "LocalizedText", "key": "title"}]},
  {"name": "Button", "components": [
    {"type": "ScreenRect", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
     "sizeDelta": [400, 100]},
    {"type": "TextLabel", "fontSize": 90, "wrap": false, "shrinkToFit": true,
     "minFontSize": 40},
    {"type": "TextWrapper"}, {"type": "LocalizedText", "key": "button"}]},
  {"name": "Level", "id": "level", "components": [
    {"type": "ScreenRect", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
     "sizeDelta": [400, 100]},
    {"type": "TextLabel", "fontSize": 60, "wrap": false},
    {"type": "UIIncrementableCounter", "text": "@level", "localized": true,
     "strFormat": "level"}]}]})";

// Keys and values are JSON fragments, already quoted and separated by commas, and are paired by
// position. The keys "title", "button" with the values "Titre", "Jouer" give title the text Titre
// and button the text Jouer. The code fills both the language and its code.
std::string locale(const std::string& code, const std::string& keys, const std::string& values) {
    return R"({"language": ")" + code + R"(", "languageCode": ")" + code +
           R"(", "keys": {"keys": [)" + keys + R"(], "values": [)" + values + "]}}";
}

// The default locale is English and stays the same; a test supplies only the second locale,
// through list(), and compares the reported problems with the expected lines.
class LocaleProblems : public ::testing::Test {
protected:
    void SetUp() override {
        game_test::registerTypes();
        // copy_file does not create missing directories, so the folder has to come first. The font
        // is copied because the labels are measured by shaping their text from this content root.
        std::filesystem::create_directories(content.root() / "fonts");
        std::filesystem::copy_file(engine::defaultContentDir() / "fonts" / "DejaVuSans.ttf",
                                   content.root() / "fonts" / "DejaVuSans.ttf");
        content.write("templates/screen.json", kScreen);
        content.write("locales/en.json", locale("English", R"("title", "button", "level")",
                                                R"("Title", "Play", "Level {0}")"));
    }
    // Writes the second locale always under the same path, which is why each expected line begins
    // with locales/second.json. The English file is listed first and acts as the default. Each
    // call also replaces the assets member, so call it in its own statement before passing *assets
    // on: the order in which function arguments are evaluated is not fixed.
    std::shared_ptr<const toolkit::LocalesList> list(const std::string& second) {
        content.write("locales/second.json", second);
        content.write("config/Locales.json",
                      R"({"locales": ["locales/en.json", "locales/second.json"]})");
        // Fresh assets: each case its own files.
        assets = std::make_unique<engine::Assets>(content.root());
        std::string error;
        auto loaded = assets->tryLoad<toolkit::LocalesList>("config/Locales.json", error);
        // The ASSERT macros need a function that returns void, so the load error is reported with
        // EXPECT.
        EXPECT_TRUE(loaded) << error;
        return loaded;
    }

    // Members are destroyed in reverse order, so the assets go before the content directory they
    // were built on.
    game_test::TempContent content;
    std::unique_ptr<engine::Assets> assets;
};

TEST_F(LocaleProblems, KeysAndPlaceholdersAreComparedWithTheDefault) {
    // Each case lists the complete expected output in order, and an empty list means no problem.
    // The first case shuffles the keys, since texts are matched by key and not by position. In the
    // second, the missing key is reported before the extra one.
    const struct {
        const char* what;
        std::string keys, values;
        std::vector<std::string> problems;
    } cases[] = {
        {"the same keys", R"("level", "title", "button")", R"("Niveau {0}", "Titre", "Jouer")", {}},
        {"a missing key and an extra one",
         R"("title", "level", "tittle")",
         R"("Titre", "Niveau {0}", "x")",
         {R"(locales/second.json: button: missing (the default has "Play"))",
          "locales/second.json: tittle: not in the default locale"}},
        {"another placeholder",
         R"("title", "button", "level")",
         R"("Titre", "Jouer", "Niveau {1}")",
         {"locales/second.json: level: placeholders {1} differ from the default's {0}"}},
        {"an unclosed brace",
         R"("title", "button", "level")",
         R"("Titre", "Jouer", "Niveau {0")",
         {"locales/second.json: level: malformed format \"Niveau {0\" (an unmatched brace or a "
          "placeholder that is not {N})"}},
        {"literal braces are no placeholder",
         R"("title", "button", "level")",
         R"("{{Titre}}", "Jouer", "Niveau {0}")",
         {}},
    };
    for (const auto& c : cases) {
        // Adds the case's description to a failure, which would otherwise show only the loop's
        // line.
        SCOPED_TRACE(c.what);
        // The temporary shared pointer lives until the end of the full expression, so the list
        // stays valid during the call.
        EXPECT_EQ(game::LocaleListProblems(*list(locale("French", c.keys, c.values))), c.problems);
    }
}

TEST_F(LocaleProblems, ATextThatDoesNotFitItsLabelAtTheReferenceSizeIsNamed) {
    const std::vector<std::string> screens = {"templates/screen.json"};
    // Keys in the order of the default locale; both sets of values below must follow it.
    const std::string keys = R"("title", "button", "level")";
    // Short texts fit; a long button label shrinks until it fits.
    const auto fitting = list(locale("French", keys, R"("Titre", "Jouer encore", "Niveau {0}")"));
    EXPECT_EQ(game::LocaleFitProblems(*fitting, screens, *assets), std::vector<std::string>{});
    const auto overflowing =
        list(locale("French", keys,
                    R"("Un titre bien trop long", "Jouer encore une fois, et encore", )"
                    R"("Niveau {0} sur un tres long chemin")"));
    const auto problems = game::LocaleFitProblems(*overflowing, screens, *assets);
    // Stops the test on a wrong count, because the lines below index all three entries.
    ASSERT_EQ(problems.size(), 3u) << ::testing::PrintToString(problems);
    EXPECT_EQ(problems[0],
              "locales/second.json: title: \"Un titre bien trop long\" overflows its label "
              "(templates/screen.json: Screen/Title)");
    // rfind with position 0 can match only at the start, so this is a prefix test. The label may
    // shrink from 90 to 40 units, and the text is still too wide for 400 at the smallest size.
    EXPECT_EQ(problems[1].rfind("locales/second.json: button: ", 0), 0u) << problems[1];
    // A counter is measured with a sample value in its format.
    EXPECT_EQ(problems[2].rfind("locales/second.json: level: \"Niveau 888 sur", 0), 0u)
        << problems[2];
}

}  // namespace
