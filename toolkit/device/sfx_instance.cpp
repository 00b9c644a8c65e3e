/*
 * Runs the life of one played sound: onCreate records the source's settings, OnReset puts them
 * back for the next use, and a finished sound or a disabled object leads to End. The ending_ flag
 * keeps update and onDisable from ending it twice, until OnReset clears it.
 */
#include "toolkit/device/sfx_instance.h"

#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "toolkit/core/components_utils.h"
#include "toolkit/core/pools_manager.h"

namespace toolkit {

void SFXInstance::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "autoDestroyOnEnd", autoDestroyOnEnd);
    engine::visit(v, "audioSource", audioSource);
}

void SFXInstance::onCreate() {
    ComponentsUtils::GetRequiredComponent(*this, audioSource);
    if (engine::AudioSource* source = audioSource.get()) {
        baseClip_ = source->clip.shared();
        baseGroup_ = source->outputGroup;
        baseVolume_ = source->volume;
        basePitch_ = source->pitch;
    }
}

void SFXInstance::OnReset() {
    ending_ = false;
    engine::AudioSource* source = audioSource.get();
    if (!source) return;
    if (source->clip.get() != baseClip_.get()) source->setClip(baseClip_);
    if (source->outputGroup != baseGroup_) source->outputGroup = baseGroup_;
    source->volume = baseVolume_;
    source->pitch = basePitch_;
}

void SFXInstance::update() {
    if (!autoDestroyOnEnd || ending_) return;
    engine::AudioSource* source = audioSource.get();
    if (!source || !source->isPlaying()) End();
}

void SFXInstance::onDisable() {
    // Going back to the pool disables it too: that is the end already under way.
    if (!autoDestroyOnEnd || ending_) return;
    // An object that is already going, alone or with its scene, must not be released on top of
    // that.
    if (scene().isTearingDown() || gameObject().isPendingDestroy()) return;
    End();
}

void SFXInstance::End() {
    // Set before the release, which can call onDisable while it is still running.
    ending_ = true;
    PoolsManager::ReleaseObject(gameObject());
}

void SFXInstance::RisingPitchShiftingSemiTone(int semitoneCount) {
    if (engine::AudioSource* source = audioSource.get())
        source->pitch = std::pow(1.06f, static_cast<float>(semitoneCount));
}

void SFXInstance::RisingPitchShiftingScale(std::span<const std::int32_t> scale, int count) {
    int semitones = 0;
    if (!scale.empty())
        for (int i = 0; i < count; ++i) semitones += scale[size_t(i) % scale.size()];
    RisingPitchShiftingSemiTone(semitones);
}

}  // namespace toolkit
