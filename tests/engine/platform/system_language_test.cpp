/*
 * Checks how a locale name becomes a SystemLanguage and which environment variable supplies that
 * name. The first test passes names straight to languageOfLocale; the second sets the variables
 * and calls systemLanguage. Both compare through languageName, so a failure prints words and not
 * enum numbers.
 */
#include "engine/platform/system_language.h"

#include <gtest/gtest.h>

#include "tests/support/scoped_environment.h"

namespace engine {
namespace {

TEST(SystemLanguage, LocaleNamesGiveTheirLanguage) {
    const struct {
        const char* locale;
        SystemLanguage language;
    } cases[] = {
        {"fr_FR.UTF-8", SystemLanguage::French},
        {"de_DE", SystemLanguage::German},
        {"en_US.UTF-8", SystemLanguage::English},
        {"pt_BR.utf8", SystemLanguage::Portuguese},
        {"sr_RS@latin", SystemLanguage::SerboCroatian},
        {"hr_HR.UTF-8", SystemLanguage::SerboCroatian},
        {"nb_NO.UTF-8", SystemLanguage::Norwegian},
        {"iw_IL", SystemLanguage::Hebrew},
        {"ES-es", SystemLanguage::Spanish},
        {"ja", SystemLanguage::Japanese},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh_TW.Big5", SystemLanguage::ChineseTraditional},
        {"zh_HK.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh-Hant-TW", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::Chinese},
        {"C", SystemLanguage::English},
        {"C.UTF-8", SystemLanguage::English},
        {"POSIX", SystemLanguage::English},
        {"", SystemLanguage::English},
        {"eo.UTF-8", SystemLanguage::Unknown},  // Esperanto: not in the list
        {"gibberish", SystemLanguage::Unknown},
        {"f", SystemLanguage::Unknown},
    };
    // The encoding after "." and the modifier after "@" do not matter, nor does letter case or "-"
    // in place of "_". Chinese alone also depends on what follows: CN and SG give simplified, TW
    // and HK traditional, and a bare "zh" the general value.
    for (const auto& c : cases)
        EXPECT_EQ(languageName(languageOfLocale(c.locale)), languageName(c.language)) << c.locale;
    EXPECT_EQ(languageName(SystemLanguage::SerboCroatian), "SerboCroatian");
    // Unknown is the last value, so names for 0 to 42 make 43 entries; inserting a language would
    // shift the numbers and fail here.
    EXPECT_EQ(int(SystemLanguage::Unknown), 42);
    EXPECT_EQ(enumNames(SystemLanguage::Unknown).size(), 43u);
}

TEST(SystemLanguage, LcAllThenLcMessagesThenLang) {
    const struct {
        // Null stands for a variable that is not set, and prints as "-" in a failure message.
        const char* all;
        const char* messages;
        const char* lang;
        SystemLanguage expected;
    } cases[] = {
        {"it_IT.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8", SystemLanguage::Italian},
        {nullptr, "fr_FR.UTF-8", "de_DE.UTF-8", SystemLanguage::French},
        {"", "fr_FR.UTF-8", "de_DE.UTF-8", SystemLanguage::French},  // empty is unset
        {nullptr, nullptr, "de_DE.UTF-8", SystemLanguage::German},
        {nullptr, "", "ru_RU.UTF-8", SystemLanguage::Russian},
        {"C", nullptr, "de_DE.UTF-8", SystemLanguage::English},
        {nullptr, nullptr, nullptr, SystemLanguage::English},
    };
    for (const auto& c : cases) {
        // All three variables are given in each row, so the locale of the machine running the test
        // cannot decide the result.
        testing_support::ScopedEnvironment env;
        env.set("LC_ALL", c.all);
        env.set("LC_MESSAGES", c.messages);
        env.set("LANG", c.lang);
        EXPECT_EQ(languageName(systemLanguage()), languageName(c.expected))
            << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}

}  // namespace
}  // namespace engine
