#pragma once
// Sound effects made in code: tones, pitch sweeps and noise bursts shaped by an envelope,
// layered or chained into one clip. Recipes that suit a small action game:
//   hit      noise burst, 0.08 s, low-pass 3000 Hz, layered with a sine sweep 220 -> 80 Hz
//   deflect  square sweep 600 -> 1400 Hz, 0.12 s
//   death    saw sweep 400 -> 60 Hz, 0.4 s, layered with a 0.3 s noise burst at 1500 Hz
//   warning  two square tones of 880 Hz, 0.1 s each, chained with a 0.05 s silence
//   coin     sine tones of 988 Hz then 1319 Hz, chained
//   click    triangle tone of 1800 Hz, 0.02 s, no sustain
// Everything is deterministic: the same description gives the same samples.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace engine {

class FieldVisitor;

enum class Waveform { Sine, Square, Triangle, Saw };
std::span<const std::string_view> enumNames(Waveform);

// Attack, decay and release in seconds; sustain is the level held between decay and release.
// The release ends with the sound, so a sound shorter than the envelope is scaled down to fit.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.05f;
    void visitFields(FieldVisitor& v);
};

struct ToneDesc {
    Waveform waveform = Waveform::Sine;
    float frequency = 440;  // Hz
    float duration = 0.2f;  // seconds
    float volume = 0.5f;    // peak amplitude, 0..1
    Envelope envelope;
};

struct SweepDesc {
    Waveform waveform = Waveform::Sine;
    float startFrequency = 880;
    float endFrequency = 220;
    float duration = 0.25f;
    float volume = 0.5f;
    bool exponential = true;  // glides by equal musical steps rather than equal hertz
    Envelope envelope;
};

struct NoiseDesc {
    float duration = 0.1f;
    float volume = 0.5f;
    float lowPass = 8000;  // Hz; lower is duller (thuds), 0 or less leaves white noise
    uint32_t seed = 1;
    Envelope envelope{0.001f, 0.03f, 0.4f, 0.05f};
};

// Level of the envelope at `t` seconds of a sound lasting `duration` seconds.
float envelopeAt(const Envelope& envelope, float t, float duration);

std::shared_ptr<const AudioClip> synthTone(std::string_view name, const ToneDesc& desc);
// Adds the tone into mono samples from frame `start` on; what falls past the end is cut.
void addTone(std::span<float> out, size_t start, const ToneDesc& desc);
// Sample frames in `seconds` at the mixer's rate (0 for no time or less).
size_t framesForSeconds(float seconds);
std::shared_ptr<const AudioClip> synthSweep(std::string_view name, const SweepDesc& desc);
std::shared_ptr<const AudioClip> synthNoiseBurst(std::string_view name, const NoiseDesc& desc);
std::shared_ptr<const AudioClip> synthSilence(std::string_view name, float duration);

// Mono clips summed from the same start (clipped to -1..1); as long as the longest one.
std::shared_ptr<const AudioClip> layerClips(
    std::string_view name, std::span<const std::shared_ptr<const AudioClip>> clips);
// Mono clips played one after another.
std::shared_ptr<const AudioClip> chainClips(
    std::string_view name, std::span<const std::shared_ptr<const AudioClip>> clips);

}  // namespace engine
