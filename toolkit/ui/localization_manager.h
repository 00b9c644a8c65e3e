#pragma once
// The scene's localisation: picks the locale of the device's language from the locale list
// (the first of that language, else the list's first), looks texts up in it and tells
// listeners after every change of language.
//
//   {"type": "LocalizationManager", "localesList": "config/Locales.json", "autoSetLang": true}
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/asset_ref.h"
#include "engine/core/event.h"
#include "engine/platform/system_language.h"
#include "toolkit/core/unique_instance.h"
#include "toolkit/ui/locale_def.h"

namespace toolkit {

class LocalizationManager : public UniqueInstance<LocalizationManager> {
public:
    engine::AssetRef<LocalesList> localesList;
    bool autoSetLang = true;
    bool showDebug = false;  // for a debug overlay; the manager does not read it
    engine::Event<> OnLangChanged;

    // The locale in use; null before the first choice and while the list is empty.
    const LocaleDef* CurrentLocale() const { return current_.get(); }

    void visitFields(engine::FieldVisitor& v) override;

    // Chooses the locale of `lang` (Unknown: the device's language), then fires OnLangChanged.
    void SetLanguage(engine::SystemLanguage lang);
    // Chooses the locale whose languageCode is `code` by its language, as SetLanguage does;
    // false, changing nothing, when no locale has that code.
    bool SetLanguageCode(std::string_view code);
    // The codes of the locales that loaded, in list order.
    std::vector<std::string> LanguageCodes() const;
    std::string Localize(std::string_view key) const;
    // The text of `key` filled with `args` ({0}, {1}, ...); a malformed one is returned as it is,
    // with a warning naming the key.
    std::string LocalizeFormat(std::string_view key, std::span<const std::string_view> args) const;
    // Makes `locale` current, whatever its language, and fires OnLangChanged.
    void TestLocale(std::shared_ptr<const LocaleDef> locale);
    // The debug language bar: "Lang :" and one button per locale, captioned with its
    // languageCode, green for the current one; a press sets that locale's language. Drawn as a
    // section of the scene's debug panel, which the manager joins when it wakes.
    void DrawDebug();

    // The device's language; a test may stand in another.
    static engine::SystemLanguage deviceLanguage();

protected:
    void AwakeInstance() override;

private:
    // After the current locale changed: the layout's direction, then OnLangChanged.
    void changed();
    std::shared_ptr<const LocaleDef> current_;
};

}  // namespace toolkit
