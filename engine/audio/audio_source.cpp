/*
 * Ties a component's fields to voices in the mixer. The clip's own voice is remembered and updated
 * from the fields, while one-shots keep the settings they started with and are known only by the
 * owner id they share with it. Stopping and asking whether anything plays therefore go by owner,
 * and the playback time by voice. The audio system is held only between enabling and disabling.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

void AudioSource::visitFields(FieldVisitor& v) {
    visit(v, "clip", clip);
    visit(v, "outputGroup", outputGroup);
    visit(v, "volume", volume);
    visit(v, "pitch", pitch);
    visit(v, "loop", loop);
    visit(v, "playOnAwake", playOnAwake);
    visit(v, "mute", mute);
}

// Null while disabled or without the service; the first such call warns, and later ones stay
// quiet.
AudioSystem* AudioSource::system() const {
    if (!system_ && !warnedNoSystem_) {
        const_cast<AudioSource*>(this)->warnedNoSystem_ = true;
        log::warning(isActiveAndEnabled()
                         ? "Audio source: the scene has no audio system; nothing plays"
                         : "Audio source: cannot play while disabled",
                     this);
    }
    return system_;
}

VoiceParams AudioSource::voiceParams() {
    AudioMixer& mixer = system_->mixer();
    const uint32_t layout = mixer.layoutVersion();
    // The name is looked up again only after a change. The mixer's layout version starts at 1 and
    // the remembered one at 0, so the first call does resolve it.
    if (layout != resolvedLayout_ || outputGroup != resolvedGroup_) {
        resolvedLayout_ = layout;
        resolvedGroup_ = outputGroup;
        groupIndex_ = outputGroup.empty() ? 0 : mixer.findGroup(outputGroup);
        if (groupIndex_ < 0) {
            groupIndex_ = 0;
            if (!warnedGroup_) {
                warnedGroup_ = true;
                log::warning("Audio source: no mixer group named \"" + outputGroup +
                                 "\"; playing through " + mixer.groupName(0),
                             this);
            }
        }
    }
    // Muting is a volume of zero rather than a stop, so the voice keeps its place.
    return VoiceParams{mute ? 0.0f : volume, pitch, loop, groupIndex_};
}

void AudioSource::pushToMixer() {
    // A voice is held only while `system_` is set, since onDisable clears both.
    if (voice_) system_->mixer().update(voice_, voiceParams());
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> newClip) {
    if (newClip.get() != clip.get() && system_ && voice_) {
        system_->mixer().stop(voice_);
        voice_ = {};
    }
    clip = AssetRef<AudioClip>(std::move(newClip), "");
}

void AudioSource::play() {
    if (!system()) return;
    AudioMixer& mixer = system_->mixer();
    // Stopping comes first, so without a clip this only silences the previous sound.
    mixer.stop(voice_);
    voice_ = {};
    if (clip) voice_ = mixer.play(clip.shared(), voiceParams(), instanceId());
}

void AudioSource::stop() {
    if (!system_) return;
    system_->mixer().stopOwner(instanceId());
    voice_ = {};
}

bool AudioSource::isPlaying() const {
    return system_ && system_->mixer().isOwnerPlaying(instanceId());
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!system() || !oneShot) return;
    VoiceParams params = voiceParams();
    // A negative scale counts as zero; one above 1 makes the shot louder than the source.
    params.volume *= std::max(0.0f, volumeScale);
    params.loop = false;
    system_->mixer().play(std::move(oneShot), params, instanceId());
}

float AudioSource::playbackTime() const {
    return system_ ? static_cast<float>(system_->mixer().playbackTime(voice_)) : 0.0f;
}

void AudioSource::onEnable() {
    system_ = scene().service<AudioSystem>();
    if (!system_) return;
    system_->addSource(*this);
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
    if (!system_) return;
    // Has to come before `system_` is cleared, because stop() does nothing without it.
    stop();
    system_->removeSource(*this);
    system_ = nullptr;
}

}  // namespace engine
