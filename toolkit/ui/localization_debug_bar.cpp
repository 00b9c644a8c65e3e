/*
 * Draws a button for each loaded locale; a press goes through SetLanguage, so listeners are told
 * as usual.
 */
#include "engine/debug/debug_rows.h"
#include "toolkit/ui/localization_manager.h"

namespace toolkit {

void LocalizationManager::DrawDebug() {
    engine::debug_rows::label("Lang :");
    if (const LocalesList* list = localesList.get()) {
        for (const engine::AssetRef<LocaleDef>& locale : list->locales) {
            const LocaleDef* def = locale.get();
            if (!def) continue;
            // Selection is by language, so of two locales sharing one, either button picks the
            // first.
            if (engine::debug_rows::button(def->languageCode, def == CurrentLocale()))
                SetLanguage(def->language);
        }
    }
    engine::debug_rows::endRow();
}

}  // namespace toolkit
