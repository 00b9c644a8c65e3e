#pragma once
// The player's settings: vibration and audio, kept in the saved record, and the language, kept
// in the preference store (so that the save file keeps its form); applied to the haptics, audio
// and localisation services at creation and at every change. The audio service and the
// localisation must be created before the settings.
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "game/flow/shell/saved_data_controller.h"
#include "toolkit/core/unique_instance.h"
#include "toolkit/device/audio_manager.h"

namespace game {

class AppSettings : public toolkit::UniqueInstance<AppSettings> {
public:
    engine::Ref<SavedDataController> savedDataController;
    // May be empty: then only the haptics switch is applied.
    engine::Ref<toolkit::AudioManager> audioManager;

    // Reading loads the save file if it is not loaded yet. Without a saved data controller
    // both read as on.
    bool VibrationsEnabled();
    bool AudioEnabled();
    // Applies the switch, stores it in the record and saves.
    void SetVibrationsEnabled(bool enabled);
    void SetAudioEnabled(bool enabled);
    // The chosen locale's code; empty while the player has chosen none (the system's language).
    std::string LanguageCode();
    // Applies the locale of `code` and stores it; an unknown code changes nothing.
    void SetLanguageCode(std::string_view code);
    // The locale after the current one in the list (after the last, the first), applied and
    // stored.
    void NextLanguage();

    void visitFields(engine::FieldVisitor& v) override;

protected:
    void AwakeInstance() override;

private:
    SavedData* record();
    void applyVibrations(bool enabled);
    void applyAudio(bool enabled);
};

}  // namespace game
