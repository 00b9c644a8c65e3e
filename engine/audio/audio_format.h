#pragma once
// The mixer's format: 32-bit float, interleaved stereo at one fixed rate. Clips are converted
// to this rate when they load, so playing one needs no conversion beyond its pitch.
#include <cmath>

namespace engine {

inline constexpr int kAudioSampleRate = 48000;
inline constexpr int kAudioChannels = 2;
// At or below this level a volume in decibels is silence.
inline constexpr float kSilentDecibels = -80.0f;
inline constexpr float kMaxDecibels = 20.0f;

// 0 dB is unity, -6 dB about half the amplitude, kSilentDecibels or less exactly zero.
inline float decibelsToGain(float decibels) {
    if (!(decibels > kSilentDecibels)) return 0.0f;  // also NaN
    if (decibels > kMaxDecibels) decibels = kMaxDecibels;
    return std::pow(10.0f, decibels / 20.0f);
}

inline float gainToDecibels(float gain) {
    if (!(gain > 0.0001f)) return kSilentDecibels;
    return 20.0f * std::log10(gain);
}

}  // namespace engine
