/*
 * Checks translation lookup from the static helpers up to widgets on screen. Locales are built in
 * memory and handed to a manager, which picks one at creation from the device's language, read
 * from LC_ALL, or later through SetLanguage. Lookups then go through that locale and come back as
 * text, as a marker for what is missing, or as the raw format when it can't be filled. The fixture
 * counts change events and sets the environment before it creates the manager, because creation
 * already makes a choice.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/support/scoped_environment.h"
#include "tests/toolkit/ui/counter_world.h"
#include "toolkit/ui/composite_format.h"
#include "toolkit/ui/localization_manager.h"
#include "toolkit/ui/localization_utils.h"
#include "toolkit/ui/localized_text.h"
#include "toolkit/ui/ui_incrementable_counter.h"

namespace {

using engine::SystemLanguage;
using toolkit::LocaleDef;
using toolkit::LocalesList;
using toolkit::LocalizationManager;

std::shared_ptr<const LocaleDef> locale(SystemLanguage language, const char* code,
                                        std::vector<std::pair<std::string, std::string>> keys) {
    auto l = std::make_shared<LocaleDef>();
    l->language = language;
    l->languageCode = code;
    for (auto& [key, text] : keys) l->keys.add(key, text);
    return l;
}

// Each locale is paired with a path made from its index, so the second one becomes
// "locales/1.json". List order matters to the tests: the first entry is the fallback, and the
// first of two locales with one language wins.
engine::AssetRef<LocalesList> listOf(std::vector<std::shared_ptr<const LocaleDef>> locales) {
    auto list = std::make_shared<LocalesList>();
    for (size_t i = 0; i < locales.size(); ++i)
        list->locales.emplace_back(locales[i], "locales/" + std::to_string(i) + ".json");
    return {list, "config/Locales.json"};
}

// A component whose fields are set before its creation runs, as when it is loaded from data.
template <class T, class Configure>
T& addConfigured(engine::GameObject& object, Configure configure) {
    auto component = std::make_unique<T>();
    configure(*component);
    return object.addComponent(std::move(component));
}

// "broken" lacks its closing brace on purpose: it is the translation that can't be formatted.
// "level" has one placeholder and fails too when it is given no argument.
const auto kEnglish = locale(SystemLanguage::English, "EN",
                             {{"play", "Play"}, {"level", "Level {0}"}, {"broken", "Level {0"}});
const auto kFrench =
    locale(SystemLanguage::French, "FR", {{"play", "Jouer"}, {"level", "Niveau {0}"}});

struct Localization : ::testing::Test, counter_test::CounterWorld {
    // A manager over `locales` on a device speaking `device` (a POSIX locale name).
    LocalizationManager& manager(std::vector<std::shared_ptr<const LocaleDef>> locales,
                                 const char* device, bool autoSetLang = true) {
        // Has to come before the component is created, since the choice made at creation depends
        // on it.
        env.set("LC_ALL", device);
        engine::GameObject& o = scene.createObject("Localization");
        // The lambda moves `locales` away, so it must run once per call, as addConfigured does.
        auto& m = addConfigured<LocalizationManager>(o, [&](LocalizationManager& fresh) {
            fresh.localesList = listOf(std::move(locales));
            fresh.autoSetLang = autoSetLang;
        });
        // Added after creation, so the choice made there is not counted and `changes` starts at 0
        // in each test.
        m.OnLangChanged.addListener(m, [this] { ++changes; });
        return m;
    }
    testing_support::ScopedEnvironment env;
    int changes = 0;
};

// An empty key gives empty text whatever the locale. A real key without a locale gives five
// hashes, and a key the locale lacks comes back between hashes, so the missing entry can be read
// on screen.
TEST(LocalizationUtils, LooksUpWithMarkersForWhatIsMissing) {
    struct Case {
        const LocaleDef* locale;
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {kFrench.get(), "play", "Jouer"},
        {kFrench.get(), "", ""},
        {nullptr, "", ""},  // no key beats no locale
        {nullptr, "play", "#####"},
        {kFrench.get(), "quit", "#quit#"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toolkit::LocalizationUtils::Localize(c.locale, c.key), c.text) << c.key;
}

// One bad placeholder rejects the whole format. With two arguments the highest index is 1, so
// "{2}" is out of range. In "{{{1}}}" the outer pairs are escaped braces and the middle is index
// 1, which gives "{7}".
TEST(CompositeFormat, FillsEveryIndexAndReturnsAMalformedFormatAsItIs) {
    const std::string_view args[] = {"3", "7"};
    struct Case {
        const char* format;
        const char* text;
        bool wellFormed;
    };
    const Case cases[] = {
        {"{0} of {1}", "3 of 7", true},
        {"{1}/{0}/{1}", "7/3/7", true},
        {"{{{1}}}", "{7}", true},
        {"no placeholder", "no placeholder", true},
        {"{2} beyond the arguments", "{2} beyond the arguments", false},
        {"unclosed {0", "unclosed {0", false},
        {"stray } brace", "stray } brace", false},
        {"{-1}", "{-1}", false},
        {"{0,5}", "{0,5}", false},
        {"{}", "{}", false},
    };
    // Shared by all the cases, so a call that left old text in it, even on failure, would show up
    // in the next comparison.
    std::string out;
    for (const Case& c : cases) {
        EXPECT_EQ(toolkit::formatComposite(c.format, args, out), c.wellFormed) << c.format;
        EXPECT_EQ(out, c.text) << c.format;
    }
}

TEST_F(Localization, ChoosesTheDevicesLanguageOrTheFirstLocaleAndSaysSo) {
    // Capturing starts before the manager exists because the message is logged while it is being
    // created.
    engine::log::Capture log;
    LocalizationManager& m = manager({kEnglish, kFrench}, "de_DE.UTF-8");
    EXPECT_EQ(m.CurrentLocale(), kEnglish.get());
    EXPECT_TRUE(
        log.contains(engine::log::Level::Info,
                     "No specific locale found for languageGerman. Using default : English"));
    EXPECT_EQ(changes, 0);  // the listener came after the choice made at creation

    // Changing the variable alone does nothing to the manager; the SetLanguage call with Unknown
    // reads the device's language again. The region is no obstacle: fr_CA finds the French locale.
    env.set("LC_ALL", "fr_CA");
    m.SetLanguage(SystemLanguage::Unknown);  // the device's
    EXPECT_EQ(m.CurrentLocale(), kFrench.get());
    EXPECT_EQ(m.Localize("play"), "Jouer");
    m.SetLanguage(SystemLanguage::English);
    EXPECT_EQ(m.Localize("play"), "Play");
    EXPECT_EQ(changes, 2);
}

// A language written right to left turns the screens' layout that way, and back.
TEST_F(Localization, ALocaleWrittenRightToLeftTurnsTheLayout) {
    // Casting const away is allowed here because locale() creates the object as a non-const
    // LocaleDef. The shared constants are left alone; this one belongs to the test.
    auto arabic = std::const_pointer_cast<LocaleDef>(
        locale(SystemLanguage::Arabic, "ar", {{"play", "\u0627\u0644\u0639\u0628"}}));
    arabic->rightToLeft = true;
    // Registered before the manager is made, since the Arabic locale chosen at creation must
    // already turn the layout.
    scene.setService<engine::UiSystem>(&ui);
    LocalizationManager& m = manager({kEnglish, arabic}, "ar_EG");
    EXPECT_TRUE(ui.rightToLeft());
    m.SetLanguage(SystemLanguage::French);  // none: the default, English
    EXPECT_FALSE(ui.rightToLeft());
    m.SetLanguage(SystemLanguage::Arabic);
    EXPECT_TRUE(ui.rightToLeft());
}

TEST_F(Localization, TheFirstLocaleOfALanguageWins) {
    const auto other = locale(SystemLanguage::French, "FR2", {{"play", "Allez"}});
    LocalizationManager& m = manager({kEnglish, kFrench, other}, "fr_FR");
    EXPECT_EQ(m.CurrentLocale(), kFrench.get());
}

// With an empty list SetLanguage has nothing to choose: the locale stays null and no change event
// is sent. An empty key still gives empty text instead of the marker.
TEST_F(Localization, NoLocaleIsAnErrorAndEveryLookupShowsTheMarker) {
    engine::log::Capture log;
    LocalizationManager& m = manager({}, "en_US");
    EXPECT_TRUE(log.contains(engine::log::Level::Error, "No locale defined"));
    m.SetLanguage(SystemLanguage::English);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(m.CurrentLocale(), nullptr);
    EXPECT_EQ(m.Localize("play"), "#####");
    EXPECT_EQ(m.Localize(""), "");
}

TEST_F(Localization, AMalformedTranslationIsShownRawWithAWarningNamingTheKey) {
    LocalizationManager& m = manager({kEnglish}, "en_US");
    const std::string_view five[] = {"5"};
    engine::log::Capture log;
    EXPECT_EQ(m.LocalizeFormat("level", five), "Level 5");
    EXPECT_EQ(log.count(engine::log::Level::Warning), 0u);
    EXPECT_EQ(m.LocalizeFormat("broken", five), "Level {0");
    // With no arguments even index 0 is out of range, so a well-formed translation takes the same
    // path as a broken one.
    EXPECT_EQ(m.LocalizeFormat("level", {}), "Level {0}");  // more placeholders than arguments
    EXPECT_EQ(log.texts(engine::log::Level::Warning),
              (std::vector<std::string>{"Locale key broken does not match the required format",
                                        "Locale key level does not match the required format"}));
}

// Labels and localised counters follow every change of language at once; a key changed to empty
// clears its label.
TEST_F(Localization, LabelsAndCountersFollowTheLanguage) {
    LocalizationManager& m = manager({kEnglish, kFrench}, "en_GB");
    engine::TextLabel& play = label("Play");
    play.gameObject().addComponent<toolkit::TextWrapper>();
    auto& text = addConfigured<toolkit::LocalizedText>(
        play.gameObject(), [](toolkit::LocalizedText& t) { t.key = "play"; });
    engine::TextLabel& level = label("Level");
    auto& counter = addConfigured<toolkit::UIIncrementableCounter>(
        level.gameObject(), [&](toolkit::UIIncrementableCounter& c) {
            c.text = &level;
            // With this set, strFormat is a locale key and not a format: "level" is looked up
            // first, and the number goes into the text found.
            c.localized = true;
            c.strFormat = "level";
        });
    counter.Init(4);
    scene.frame(counter_test::kFrame);
    EXPECT_EQ(play.text, "Play");
    EXPECT_EQ(level.text, "Level 4");

    // No frame runs between this call and the checks, so both labels must be rewritten inside
    // SetLanguage itself.
    m.SetLanguage(SystemLanguage::French);
    EXPECT_EQ(play.text, "Jouer");
    EXPECT_EQ(level.text, "Niveau 4");
    // Neither locale has "score", so the marker stands in for the format. It has no placeholder,
    // which is why the 9 doesn't appear.
    counter.strFormat = "score";
    counter.Init(9);
    EXPECT_EQ(level.text, "#score#");
    text.ChangeKey("");
    EXPECT_EQ(play.text, "");
}

}  // namespace
