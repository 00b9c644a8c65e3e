/*
 * Applies the vibration, audio and language choices to the toolkit's services and keeps them in
 * two stores. The two switches go through record() into the saved record, while the language goes
 * into the preference store under one key. Each setter applies first and stores second, so a
 * switch still takes effect when there is no saved data controller to keep it.
 */
#include "game/flow/shell/app_settings.h"

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/platform/preferences.h"
#include "toolkit/device/vibration_manager.h"
#include "toolkit/ui/localization_manager.h"

namespace game {
namespace {

constexpr std::string_view kLanguageKey = "language";

}  // namespace

void AppSettings::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "savedDataController", savedDataController);
    engine::visit(v, "audioManager", audioManager);
}

// Uses the apply functions and the localisation service directly instead of the setters, so that
// start-up writes nothing back to either store.
void AppSettings::AwakeInstance() {
    applyVibrations(VibrationsEnabled());
    applyAudio(AudioEnabled());
    toolkit::LocalizationManager* localization = toolkit::LocalizationManager::Instance(scene());
    // A saved code no locale has any more leaves the system's language.
    if (const std::string code = LanguageCode(); localization && !code.empty())
        localization->SetLanguageCode(code);
}

bool AppSettings::VibrationsEnabled() {
    const SavedData* saved = record();
    return !saved || saved->vibrationEnabled;
}

bool AppSettings::AudioEnabled() {
    const SavedData* saved = record();
    return !saved || saved->audioEnabled;
}

void AppSettings::SetVibrationsEnabled(bool enabled) {
    applyVibrations(enabled);
    if (SavedData* saved = record()) {
        saved->vibrationEnabled = enabled;
        // A non-null record means that savedDataController is set, so it is used here without
        // another check.
        savedDataController->SaveData();
    }
}

void AppSettings::SetAudioEnabled(bool enabled) {
    applyAudio(enabled);
    if (SavedData* saved = record()) {
        saved->audioEnabled = enabled;
        savedDataController->SaveData();
    }
}

std::string AppSettings::LanguageCode() {
    return engine::preferences(scene()).getString(kLanguageKey);
}

void AppSettings::SetLanguageCode(std::string_view code) {
    toolkit::LocalizationManager* localization = toolkit::LocalizationManager::Instance(scene());
    // A refused code returns before the store is touched, so the preference keeps the last
    // accepted one.
    if (!localization || !localization->SetLanguageCode(code)) return;
    engine::preferences(scene()).setString(kLanguageKey, code);
}

void AppSettings::NextLanguage() {
    const toolkit::LocalizationManager* localization =
        toolkit::LocalizationManager::Instance(scene());
    if (!localization) return;
    const std::vector<std::string> codes = localization->LanguageCodes();
    if (codes.empty()) return;
    const toolkit::LocaleDef* current = localization->CurrentLocale();
    // Stays 0 when there is no current locale or its code is not in the list, which picks the
    // first code. With three codes and the last one current, i is 2 and (2 + 1) % 3 wraps to 0.
    size_t next = 0;
    for (size_t i = 0; i < codes.size(); ++i)
        if (current && codes[i] == current->languageCode) next = (i + 1) % codes.size();
    SetLanguageCode(codes[next]);
}

SavedData* AppSettings::record() {
    SavedDataController* saved = savedDataController.get();
    if (!saved) {
        // Logged at every call: creation alone writes the line twice, once for each switch it
        // reads.
        engine::log::error("AppSettings: savedDataController is not set, the settings are not kept",
                           this);
        return nullptr;
    }
    return &saved->SavedData();
}

void AppSettings::applyVibrations(bool enabled) {
    toolkit::VibrationManager::Enabled = enabled;
}

void AppSettings::applyAudio(bool enabled) {
    toolkit::AudioManager* audio = audioManager.get();
    if (!audio) return;
    audio->SetSFXEnabled(enabled);
    audio->SetMusicEnabled(enabled);
}

}  // namespace game
