/*
 * Registers an enabled listener with its scene's audio system and removes it when disabled; a
 * scene without that service leaves the listener with no effect.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"
#include "engine/core/fields.h"
#include "engine/core/scene.h"

namespace engine {

void AudioListener::visitFields(FieldVisitor& v) {
    visit(v, "paused", paused);
    visit(v, "volume", volume);
}

void AudioListener::onEnable() {
    system_ = scene().service<AudioSystem>();
    if (system_) system_->addListener(*this);
}

void AudioListener::onDisable() {
    if (system_) system_->removeListener(*this);
    system_ = nullptr;
}

}  // namespace engine
