/*
 * Reads the language codes out of the content's locale list and tests --language against them.
 * Each call loads the list through an Assets of its own, and an empty result stands for a list
 * that cannot be used.
 */
#include "app/language_option.h"

#include <algorithm>
#include <memory>

#include "engine/core/assets.h"
#include "toolkit/ui/locale_def.h"

namespace deflect::app {

std::vector<std::string> shippedLanguageCodes(std::string& error) {
    engine::Assets assets(engine::defaultContentDir());
    const std::shared_ptr<const toolkit::LocalesList> list =
        assets.tryLoad<toolkit::LocalesList>(kLocalesFile, error);
    std::vector<std::string> codes;
    // A failed load gives a null list, and entries without a locale are skipped.
    if (list)
        for (const auto& locale : list->locales)
            if (locale) codes.push_back(locale->languageCode);
    return codes;
}

std::string checkLanguageOption(const Options& options) {
    if (options.language.empty()) return "";
    std::string error;
    const std::vector<std::string> codes = shippedLanguageCodes(error);
    if (codes.empty()) return "--language: no locales: " + error;
    // The match is exact: "pt_br" does not find "pt_BR".
    if (std::find(codes.begin(), codes.end(), options.language) != codes.end()) return "";
    std::string list;
    for (const std::string& code : codes) list += (list.empty() ? "" : ", ") + code;
    return "--language " + options.language + " is not a shipped locale; the codes are: " + list;
}

}  // namespace deflect::app
