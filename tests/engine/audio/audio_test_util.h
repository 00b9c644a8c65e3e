#pragma once
// Clips with known samples and measures of mixed output, shared by the audio tests.
#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_format.h"

namespace audio_test {

// A mono clip holding `level` in every sample: the mixed output is level times the gains.
inline std::shared_ptr<const engine::AudioClip> constantClip(size_t frames, float level = 0.5f) {
    std::vector<float> samples(frames, level);
    return std::make_shared<engine::AudioClip>("constant", 1, engine::kAudioSampleRate, samples);
}

inline float peak(std::span<const float> samples) {
    float p = 0;
    for (float s : samples) p = std::max(p, std::abs(s));
    return p;
}

}  // namespace audio_test
