/*
 * Keeps the current locale and announces its changes. SetLanguage is the main way in: waking,
 * SetLanguageCode and the debug bar go through it, while TestLocale sets a locale directly. Both
 * end in changed(), which updates the layout before it calls the listeners. Localize and
 * LocalizeFormat only read the current locale.
 */
#include "toolkit/ui/localization_manager.h"

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/debug/debug_panel.h"
#include "engine/ui/ui_system.h"
#include "toolkit/ui/composite_format.h"
#include "toolkit/ui/localization_utils.h"

namespace toolkit {

void LocalizationManager::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "localesList", localesList);
    engine::visit(v, "autoSetLang", autoSetLang);
    engine::visit(v, "showDebug", showDebug);
}

void LocalizationManager::AwakeInstance() {
    // With autoSetLang off, there is no locale until a caller sets one, and Localize answers
    // "#####" for a key.
    if (autoSetLang) SetLanguage(deviceLanguage());
    if (engine::DebugPanel* panel = scene().service<engine::DebugPanel>())
        panel->sections.add(*this, [this] { DrawDebug(); });
}

engine::SystemLanguage LocalizationManager::deviceLanguage() {
    return engine::systemLanguage();
}

void LocalizationManager::SetLanguage(engine::SystemLanguage lang) {
    // Dropped first, so that when no locale has loaded CurrentLocale() is null and not the
    // previous choice.
    current_.reset();
    const LocalesList* list = localesList.get();
    // A locale the list names but that did not load counts as absent.
    std::shared_ptr<const LocaleDef> first;
    if (list)
        for (const auto& locale : list->locales)
            if (locale) {
                first = locale.shared();
                break;
            }
    if (!first) {
        engine::log::error("No locale defined", this);
        return;
    }
    // Resolved before the search, so that Unknown is matched as the device's language.
    if (lang == engine::SystemLanguage::Unknown) lang = deviceLanguage();
    // With English and French listed, French finds the second entry, while German finds none and
    // falls back to English, the first that loaded.
    for (const auto& locale : list->locales)
        if (locale && locale->language == lang) {
            current_ = locale.shared();
            break;
        }
    if (!current_) {
        current_ = first;
        engine::log::info(
            "No specific locale found for language" + std::string(engine::languageName(lang)) +
                ". Using default : " + std::string(engine::languageName(first->language)),
            this);
    }
    // Fires even when the same locale was chosen again, so listeners must bear repeated calls.
    changed();
}

bool LocalizationManager::SetLanguageCode(std::string_view code) {
    if (const LocalesList* list = localesList.get())
        for (const auto& locale : list->locales)
            if (locale && locale->languageCode == code) {
                SetLanguage(locale->language);
                return true;
            }
    return false;
}

std::vector<std::string> LocalizationManager::LanguageCodes() const {
    std::vector<std::string> codes;
    if (const LocalesList* list = localesList.get())
        for (const auto& locale : list->locales)
            if (locale) codes.push_back(locale->languageCode);
    return codes;
}

std::string LocalizationManager::Localize(std::string_view key) const {
    return LocalizationUtils::Localize(current_.get(), key);
}

std::string LocalizationManager::LocalizeFormat(std::string_view key,
                                                std::span<const std::string_view> args) const {
    // A key the locale lacks comes back as "#key#", which normally holds no braces and so passes
    // through the formatting without a warning.
    const std::string format = Localize(key);
    std::string text;
    if (!formatComposite(format, args, text))
        engine::log::warning(
            "Locale key " + std::string(key) + " does not match the required format", this);
    return text;
}

void LocalizationManager::changed() {
    // The layout reads the way the language is written (Arabic mirrors the marked elements).
    if (auto* ui = scene().service<engine::UiSystem>())
        ui->setRightToLeft(current_ && current_->rightToLeft);
    OnLangChanged.invoke();
}

// Null is accepted and leaves no current locale.
void LocalizationManager::TestLocale(std::shared_ptr<const LocaleDef> locale) {
    current_ = std::move(locale);
    changed();
}

}  // namespace toolkit
