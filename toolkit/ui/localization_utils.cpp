/*
 * Resolves a key to its text or to a marker. The key is checked before the locale, so an empty key
 * gives `empty` even when there is no locale.
 */
#include "toolkit/ui/localization_utils.h"

#include "toolkit/ui/locale_def.h"

namespace toolkit::LocalizationUtils {

void LocalizeInto(const LocaleDef* locale, std::string_view key, std::string& out) {
    if (key.empty()) {
        out.assign(empty);
    } else if (!locale) {
        out.assign(noLocale);
    } else if (const std::string* text = locale->keys.find(std::string(key))) {
        out.assign(*text);
    } else {
        // Keeps the key readable on screen: a missing "play" shows as "#play#".
        out.assign("#");
        out.append(key);
        out.append("#");
    }
}

std::string Localize(const LocaleDef* locale, std::string_view key) {
    std::string text;
    LocalizeInto(locale, key, text);
    return text;
}

}  // namespace toolkit::LocalizationUtils
