#pragma once
// The scene object that plays one sound effect. With autoDestroyOnEnd it goes when its sound
// ends or it is disabled: back to its pool when it came from one (SFX::Play takes them from the
// PoolsManager when the scene has one), destroyed otherwise. A copy taken again plays with the
// clip, group, volume and pitch its template gave it.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "toolkit/core/pooled_object.h"

namespace toolkit {

class SFXInstance : public engine::Component, public PooledObjectListener {
public:
    // Semitone steps for RisingPitchShiftingScale.
    static constexpr std::array<std::int32_t, 7> majorScale = {2, 2, 1, 2, 2, 2, 1};
    static constexpr std::array<std::int32_t, 14> majorScaleMirrored = {2,  2,  1,  2,  2,  2,  1,
                                                                        -1, -2, -2, -2, -1, -2, -2};
    static constexpr std::array<std::int32_t, 7> majorScaleLoop = {2, 2, 1, 2, 2, 2, -13};
    static constexpr std::array<std::int32_t, 10> test = {2, 2, 1, -5, 0, 2, 2, 1, 2, -7};

    bool autoDestroyOnEnd = true;
    // Found on the same object when the instance is created.
    engine::Ref<engine::AudioSource> audioSource;

    // Pitch 1.06 to the power of `semitoneCount` (negative goes down).
    void RisingPitchShiftingSemiTone(int semitoneCount);
    // The sum of the first `count` steps of `scale`, going round it, as semitones.
    void RisingPitchShiftingScale(std::span<const std::int32_t> scale, int count);

    void visitFields(engine::FieldVisitor& v) override;
    void onCreate() override;
    void update() override;
    void onDisable() override;
    void OnRelease() override {}
    void OnReset() override;

private:
    void End();

    bool ending_ = false;
    // The source as the template made it, given back to a copy taken again.
    std::shared_ptr<const engine::AudioClip> baseClip_;
    std::string baseGroup_;
    float baseVolume_ = 1;
    float basePitch_ = 1;
};

}  // namespace toolkit
