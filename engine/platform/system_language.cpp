/*
 * Turns a locale name into a SystemLanguage, and a SystemLanguage into its name. systemLanguage()
 * takes the first usable environment variable and passes it to languageOfLocale(), which cuts out
 * the language code, sends Chinese to chineseOf() for its region and looks up other codes in
 * kCodes. Nothing is cached between calls. The name table and the enum are tied by number and must
 * change together.
 */
#include "engine/platform/system_language.h"

#include <array>
#include <cstdlib>

namespace engine {
namespace {

// Indexed by the enum's number, from Afrikaans at 0 to Unknown at 42. Unknown must stay last,
// because languageName() falls back on the last entry. If an entry is removed but the 43 stays,
// the code still compiles and leaves an empty name at the end.
constexpr std::array<std::string_view, 43> kNames = {
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Unknown",
};

// Several codes may give one language, as nb, nn and no do. Chinese has no row, since
// languageOfLocale() handles zh before it searches the table.
struct Code {
    std::string_view code;  // ISO 639 (two letters, or three where there are none)
    SystemLanguage language;
};

// Former codes (iw, in) are still met in old locale names.
constexpr Code kCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},    {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},     {"no", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
    {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
};

// Folds ASCII letters only, so the result does not depend on the C library's current locale, as
// tolower's would.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// `region` is a territory or a script, in any case. An empty or unlisted one gives plain Chinese.
SystemLanguage chineseOf(std::string_view region) {
    for (std::string_view simplified : {"CN", "SG", "Hans"})
        if (sameLetters(region, simplified)) return SystemLanguage::ChineseSimplified;
    for (std::string_view traditional : {"TW", "HK", "MO", "Hant"})
        if (sameLetters(region, traditional)) return SystemLanguage::ChineseTraditional;
    return SystemLanguage::Chinese;
}

}  // namespace

std::span<const std::string_view> enumNames(SystemLanguage) {
    return kNames;
}

std::string_view languageName(SystemLanguage language) {
    const auto i = size_t(language);
    // The cast makes a negative number huge, so one comparison catches values out of range at both
    // ends.
    return i < kNames.size() ? kNames[i] : kNames.back();
}

SystemLanguage languageOfLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]; glibc also writes language-territory.
    const std::string_view language = locale.substr(0, locale.find_first_of("_-.@"));
    // "C.UTF-8" has been cut to "C" by now, so it counts as English too. These two names are
    // matched in exact case, unlike the language codes.
    if (language.empty() || language == "C" || language == "POSIX") return SystemLanguage::English;
    if (sameLetters(language, "zh")) {
        std::string_view region;
        // The size test keeps a bare "zh" from being indexed past its end. In "zh.UTF-8" the
        // separator is a dot, so the region stays empty.
        if (language.size() < locale.size() &&
            (locale[language.size()] == '_' || locale[language.size()] == '-')) {
            region = locale.substr(language.size() + 1);
            // "zh_TW.Big5" leaves "TW.Big5" after the separator and "TW" after this cut. Only the
            // first part counts: "zh_Hans_HK" is simplified by its script, and HK is not looked
            // at.
            region = region.substr(0, region.find_first_of("_-.@"));
        }
        return chineseOf(region);
    }
    // The whole code must match, so "eng" does not pass for "en". The territory plays no part
    // here: "pt_BR" and "pt_PT" are both Portuguese.
    for (const Code& c : kCodes)
        if (sameLetters(language, c.code)) return c.language;
    return SystemLanguage::Unknown;
}

SystemLanguage systemLanguage() {
    // The first variable with a value decides, even when its language is not in the table:
    // LC_ALL=eo with LANG=fr_FR gives Unknown, not French.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && *value)
            return languageOfLocale(value);
    return SystemLanguage::English;
}

}  // namespace engine
