#pragma once
// The scene's sound switches and music. The whole sound is switched through the listener; the
// music and effects groups through the mixer's exposed volume parameters, in decibels (0 when
// on, -100 when off). Music sources play one at a time, replaced at once or cross-faded.
//
//   {"type": "AudioManager", "mixer": "audio/mixer.json", "listener": "@audio",
//    "sfxVolumeParamName": "SFXVolume", "musicVolumeParamName": "MusicVolume"}
//
// The mixer asset (groups and their exposed parameters, engine/audio/audio_mixer.h) is given to
// the scene's mixer when the manager is created.
#include <string>
#include <string_view>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/asset_ref.h"
#include "engine/core/assets.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "toolkit/core/unique_instance.h"

namespace toolkit {

class AudioManager : public UniqueInstance<AudioManager> {
public:
    static constexpr float kEnabledDecibels = 0.0f;
    static constexpr float kDisabledDecibels = -100.0f;

    engine::AssetRef<engine::AudioMixerDef> mixer;
    engine::Ref<engine::AudioListener> listener;
    std::string sfxVolumeParamName;
    std::string musicVolumeParamName;
    // The music now playing or fading in.
    engine::Ref<engine::AudioSource> currentMusicSource;
    // The running cross-fade; empty when none runs.
    engine::RoutineId crossFadeCoroutine;

    // The listener, then the music group, then the effects group.
    void Setup(bool masterEnabled, bool sfxEnabled, bool musicEnabled);
    // Switches the listener; nothing without one.
    void SetMasterEnabled(bool enabled);
    void SetMusicEnabled(bool enabled);
    void SetSFXEnabled(bool enabled);

    // Stops the current music (a running cross-fade is left alone).
    void StopCurrentMusic();
    // Stops any cross-fade and the current music, then plays `source` from its start at full
    // volume.
    void PlayMusic(engine::AudioSource& source);
    // Fades the current music out and `newSource` (may be null: a fade to silence) in over
    // `duration` seconds of game time; `newSource` is the current music from now on. A running
    // cross-fade stops where it is.
    void CrossFadeMusic(engine::AudioSource* newSource, float duration);
    bool IsCrossFading() const;

    void visitFields(engine::FieldVisitor& v) override;

protected:
    void AwakeInstance() override;

private:
    void SetGroupEnabled(std::string_view paramName, bool enabled);
    void StopCrossFade();
    engine::Routine CrossFadeCoroutine(engine::Ref<engine::AudioSource> prevSource,
                                       engine::Ref<engine::AudioSource> newSource, float duration);
    engine::AudioMixer* sceneMixer();

    bool warnedNoMixer_ = false;
};

}  // namespace toolkit
