#pragma once
// The player's two settings, vibration and audio, kept in the saved record (not the preference
// store) and applied to the haptics and audio services: at creation, and at every change. The
// audio service must be created before the settings, so that its mixer is in place.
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

    void visitFields(engine::FieldVisitor& v) override;

protected:
    void AwakeInstance() override;

private:
    SavedData* record();
    void applyVibrations(bool enabled);
    void applyAudio(bool enabled);
};

}  // namespace game
