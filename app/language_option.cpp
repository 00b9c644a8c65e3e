#include "app/language_option.h"

#include <algorithm>
#include <memory>

#include "engine/core/assets.h"
#include "toolkit/ui/locale_def.h"

namespace deflect::app {

std::string checkLanguageOption(const Options& options) {
    if (options.language.empty()) return "";
    engine::Assets assets(engine::defaultContentDir());
    std::string error;
    const std::shared_ptr<const toolkit::LocalesList> list =
        assets.tryLoad<toolkit::LocalesList>(kLocalesFile, error);
    if (!list) return "--language: no locales: " + error;
    std::string codes;
    bool known = false;
    for (const auto& locale : list->locales) {
        if (!locale) continue;
        known = known || locale->languageCode == options.language;
        codes += (codes.empty() ? "" : ", ") + locale->languageCode;
    }
    if (known) return "";
    return "--language " + options.language + " is not a shipped locale; the codes are: " + codes;
}

}  // namespace deflect::app
