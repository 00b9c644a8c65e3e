#pragma once
// The device's language, as the localisation chooses its locale by it.
//
// On a desktop it comes from the environment: the first of LC_ALL, LC_MESSAGES and LANG that
// is set and not empty (the POSIX order of precedence), a locale name such as "fr_FR.UTF-8",
// "pt_BR", "sr_RS@latin" or "zh_TW.Big5". Its language code gives the language; Chinese is
// told apart by territory or script (zh_CN, zh_SG, zh_Hans: simplified; zh_TW, zh_HK, zh_MO,
// zh_Hant: traditional; plain zh: Chinese). With none of the three set, or the "C" or "POSIX"
// locale, the system speaks English. A language the list does not have is Unknown, which a
// localisation answers with its default locale.
#include <span>
#include <string_view>

namespace engine {

// Stored by number in locale assets: the values never change.
enum class SystemLanguage {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
};

// "French", "SerboCroatian", ... (also the names in JSON).
std::span<const std::string_view> enumNames(SystemLanguage);
std::string_view languageName(SystemLanguage language);

// The language of a POSIX locale name; English for "", "C" and "POSIX".
SystemLanguage languageOfLocale(std::string_view locale);
// The device's language, read from the environment at each call.
SystemLanguage systemLanguage();

}  // namespace engine
