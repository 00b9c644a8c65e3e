#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

AudioSystem::AudioSystem() : device_(mixer_) {
    sources_.reserve(256);
    listeners_.reserve(4);
}

AudioSystem::~AudioSystem() {
    device_.close();
    // Components that outlive the system play nothing from now on.
    for (AudioSource* s : sources_) {
        s->system_ = nullptr;
        s->voice_ = {};
    }
    for (AudioListener* l : listeners_) l->system_ = nullptr;
}

void AudioSystem::attach(Scene& scene) {
    scene.addSystem(*this);
    scene.setService<AudioSystem>(this);
    scene.setService<AudioMixer>(&mixer_);
}

void AudioSystem::detach(Scene& scene) {
    scene.removeSystem(*this);
    if (scene.service<AudioSystem>() == this) scene.setService<AudioSystem>(nullptr);
    if (scene.service<AudioMixer>() == &mixer_) scene.setService<AudioMixer>(nullptr);
}

void AudioSystem::addSource(AudioSource& source) {
    source.systemSlot_ = static_cast<int>(sources_.size());
    sources_.push_back(&source);
}

void AudioSystem::removeSource(AudioSource& source) {
    const int slot = source.systemSlot_;
    if (slot < 0 || slot >= static_cast<int>(sources_.size()) || sources_[slot] != &source) return;
    sources_[slot] = sources_.back();
    sources_[slot]->systemSlot_ = slot;
    sources_.pop_back();
    source.systemSlot_ = -1;
}

void AudioSystem::addListener(AudioListener& listener) {
    listeners_.push_back(&listener);
    listenerSeen_ = true;
}

void AudioSystem::removeListener(AudioListener& listener) {
    std::erase(listeners_, &listener);
}

void AudioSystem::pushListener() {
    const AudioListener* l = listener();
    mixer_.setListener(l == nullptr, l && l->paused, l ? l->volume : 0.0f);
}

void AudioSystem::endFrame(Scene& scene) {
    pushListener();
    for (AudioSource* s : sources_) s->pushToMixer();
    if (!listenerSeen_ && !warnedNoListener_ && mixer_.playingVoices() > 0) {
        warnedNoListener_ = true;
        log::warning("Audio: the scene has no audio listener; sound is muted");
    }
    device_.advance(scene.time().unscaledDeltaTime);
    mixer_.releaseFinished();
}

}  // namespace engine
