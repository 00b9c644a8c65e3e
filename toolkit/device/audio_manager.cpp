/*
 * Switches sound on and off, plays music and cross-fades it. The master switch acts on the
 * listener, while the group switches look up the scene's mixer at each call. The music calls share
 * currentMusicSource and crossFadeCoroutine: starting a piece first stops the running fade,
 * because that routine would otherwise go on writing volumes. The fade runs as a routine over
 * several frames and asks its references again after each wait.
 */
#include "toolkit/device/audio_manager.h"

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace toolkit {

void AudioManager::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "mixer", mixer);
    engine::visit(v, "listener", listener);
    engine::visit(v, "sfxVolumeParamName", sfxVolumeParamName);
    engine::visit(v, "musicVolumeParamName", musicVolumeParamName);
    engine::visit(v, "currentMusicSource", currentMusicSource, engine::kFieldRuntime);
}

engine::AudioMixer* AudioManager::sceneMixer() {
    engine::AudioMixer* found = scene().service<engine::AudioMixer>();
    if (!found && !warnedNoMixer_) {
        // The flag is kept per manager, so repeated switches in a scene without a mixer give one
        // warning line and not one per call.
        warnedNoMixer_ = true;
        engine::log::warning("AudioManager: the scene has no audio mixer; the switches do nothing",
                             this);
    }
    return found;
}

void AudioManager::AwakeInstance() {
    if (!mixer) return;
    engine::AudioMixer* target = sceneMixer();
    if (!target) return;
    std::string error;
    // A failed configuration is only logged; the later switches still reach the scene's mixer.
    if (!target->configure(*mixer, error))
        engine::log::error("AudioManager: the mixer " + mixer.path() + " cannot be used: " + error,
                           this);
}

void AudioManager::Setup(bool masterEnabled, bool sfxEnabled, bool musicEnabled) {
    SetMasterEnabled(masterEnabled);
    SetMusicEnabled(musicEnabled);
    SetSFXEnabled(sfxEnabled);
}

void AudioManager::SetMasterEnabled(bool enabled) {
    if (engine::AudioListener* ears = listener.get()) ears->setEnabled(enabled);
}

void AudioManager::SetMusicEnabled(bool enabled) {
    SetGroupEnabled(musicVolumeParamName, enabled);
}

void AudioManager::SetSFXEnabled(bool enabled) {
    SetGroupEnabled(sfxVolumeParamName, enabled);
}

// Writes one of two fixed levels, so a volume set on the parameter by other means is overwritten
// and does not come back when the group is switched on.
void AudioManager::SetGroupEnabled(std::string_view paramName, bool enabled) {
    if (engine::AudioMixer* target = sceneMixer())
        target->setFloat(paramName, enabled ? kEnabledDecibels : kDisabledDecibels);
}

void AudioManager::StopCurrentMusic() {
    if (engine::AudioSource* music = currentMusicSource.get()) music->stop();
    currentMusicSource.reset();
}

void AudioManager::StopCrossFade() {
    if (crossFadeCoroutine) stopRoutine(crossFadeCoroutine);
    // A stopped routine does not reach the line where it clears this field itself.
    crossFadeCoroutine = {};
}

bool AudioManager::IsCrossFading() const {
    // The id alone proves nothing: with a duration of 0 the routine clears the field before
    // CrossFadeMusic stores the id, which then outlasts the routine.
    return crossFadeCoroutine && scene().routines().isRunning(crossFadeCoroutine);
}

void AudioManager::PlayMusic(engine::AudioSource& source) {
    StopCrossFade();
    StopCurrentMusic();
    // An earlier fade may have left this source at a low volume.
    source.volume = 1;
    source.play();
    currentMusicSource = engine::Ref<engine::AudioSource>(source);
}

void AudioManager::CrossFadeMusic(engine::AudioSource* newSource, float duration) {
    StopCrossFade();
    // Taken before the field is overwritten, since the routine needs both sources.
    const engine::Ref<engine::AudioSource> prevSource = currentMusicSource;
    currentMusicSource = engine::Ref<engine::AudioSource>(newSource);
    // The routine runs at once up to its first wait; it clears the field itself when it ends.
    const engine::RoutineId id =
        startRoutine(CrossFadeCoroutine(prevSource, currentMusicSource, duration));
    if (id && scene().routines().isRunning(id)) crossFadeCoroutine = id;
}

// The references are passed by value because the routine's frame must hold them across its waits.
// With a duration of 2, at t = 0.5 the old source is at 0.75 and the new one at 0.25. A duration
// of 0 skips the loop, and with it the division.
engine::Routine AudioManager::CrossFadeCoroutine(engine::Ref<engine::AudioSource> prevSource,
                                                 engine::Ref<engine::AudioSource> newSource,
                                                 float duration) {
    if (engine::AudioSource* next = newSource.get()) next->play();
    float t = 0;
    while (t < duration) {
        if (engine::AudioSource* prev = prevSource.get()) prev->volume = 1 - t / duration;
        if (engine::AudioSource* next = newSource.get()) next->volume = t / duration;
        co_await engine::endOfFrame();
        t += time().deltaTime;
    }
    if (engine::AudioSource* prev = prevSource.get()) prev->stop();
    crossFadeCoroutine = {};
    co_await engine::nextFrame();
}

}  // namespace toolkit
