#include "game/flow/shell/app_settings.h"

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "toolkit/device/vibration_manager.h"

namespace game {

void AppSettings::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "savedDataController", savedDataController);
    engine::visit(v, "audioManager", audioManager);
}

void AppSettings::AwakeInstance() {
    applyVibrations(VibrationsEnabled());
    applyAudio(AudioEnabled());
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

SavedData* AppSettings::record() {
    SavedDataController* saved = savedDataController.get();
    if (!saved) {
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
