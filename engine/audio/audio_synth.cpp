/*
 * Computes mono clips sample by sample from short descriptions, and joins finished clips by
 * layering or chaining. Tones and sweeps share one oscillator that is handed the frequency as a
 * function of time; music runs the same oscillator straight into its own buffer, without a clip
 * for each note. Oscillator and noise samples are scaled by volume and envelope. Seconds become
 * frames in a single place, so a length worked out ahead matches the samples made later.
 */
#include "engine/audio/audio_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/audio_format.h"
#include "engine/core/fields.h"

namespace engine {

std::span<const std::string_view> enumNames(Waveform) {
    static constexpr std::array<std::string_view, 4> names = {"Sine", "Square", "Triangle", "Saw"};
    return names;
}

void Envelope::visitFields(FieldVisitor& v) {
    visit(v, "attack", attack);
    visit(v, "decay", decay);
    visit(v, "sustain", sustain);
    visit(v, "release", release);
}

namespace {

std::shared_ptr<const AudioClip> monoClip(std::string_view name,
                                          const std::vector<float>& samples) {
    return std::make_shared<AudioClip>(std::string(name), 1, kAudioSampleRate, samples);
}

size_t framesFor(float seconds) {
    // Written as a negation so that NaN gives no frames either, like zero and negative lengths.
    if (!(seconds > 0)) return 0;
    // A float counts whole numbers exactly only up to 16,777,216, fewer than the frames of a
    // ten-minute loop, so the product is taken in double.
    return static_cast<size_t>(std::lround(static_cast<double>(seconds) * kAudioSampleRate));
}

// One period of the waveform at `phase` in [0, 1).
float waveAt(Waveform waveform, double phase) {
    switch (waveform) {
        case Waveform::Sine:
            return static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
        case Waveform::Square:
            return phase < 0.5 ? 1.0f : -1.0f;
        case Waveform::Triangle:
            // Starts at its lowest point: -1 at phase 0, 0 at 0.25, 1 at 0.5 and back through 0 at
            // 0.75.
            return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
        case Waveform::Saw:
            return static_cast<float>(2.0 * phase - 1.0);
    }
    return 0.0f;
}

// Oscillator following a frequency given for each moment, added into `out` from frame `start`
// on; the phase accumulates so that glides stay continuous. What falls past the end is cut.
template <class FrequencyAt>
void oscillateInto(std::span<float> out, size_t start, Waveform waveform, float duration,
                   float volume, const Envelope& envelope, FrequencyAt frequencyAt) {
    const size_t frames = framesFor(duration);
    double phase = 0;
    for (size_t i = 0; i < frames && start + i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kAudioSampleRate;
        // Adds to what is there, so notes of a chord mix; the buffer has to start out zeroed.
        out[start + i] += volume * envelopeAt(envelope, t, duration) * waveAt(waveform, phase);
        // At a quarter of the sample rate the phase moves 0.25 a frame, and a sine gives 0, 1, 0,
        // -1. A negative frequency holds the phase still. `frequencyAt` must return a double for
        // std::max to compile.
        phase += std::max(0.0, frequencyAt(t)) / kAudioSampleRate;
        // Keeps the fraction only, as waveAt expects a phase in [0, 1).
        phase -= std::floor(phase);
    }
}

template <class FrequencyAt>
std::shared_ptr<const AudioClip> oscillate(std::string_view name, Waveform waveform, float duration,
                                           float volume, const Envelope& envelope,
                                           FrequencyAt frequencyAt) {
    std::vector<float> samples(framesFor(duration));
    oscillateInto(samples, 0, waveform, duration, volume, envelope, frequencyAt);
    return monoClip(name, samples);
}

std::vector<float> monoSamples(const AudioClip& clip) {
    if (clip.channels() == 1) return clip.samples();
    // Anything not mono is read as interleaved left and right and averaged: 0.8 and 0.4 give 0.6.
    std::vector<float> mono(clip.frames());
    for (size_t i = 0; i < mono.size(); ++i)
        mono[i] = 0.5f * (clip.samples()[2 * i] + clip.samples()[2 * i + 1]);
    return mono;
}

// Calls `use` with the samples of each clip there is, as mono.
template <class Use>
void forEachMono(std::span<const std::shared_ptr<const AudioClip>> clips, Use use) {
    for (const auto& clip : clips)
        if (clip) use(monoSamples(*clip));
}

}  // namespace

float envelopeAt(const Envelope& e, float t, float duration) {
    if (!(duration > 0) || t < 0 || t >= duration) return 0.0f;
    float attack = std::max(0.0f, e.attack);
    float decay = std::max(0.0f, e.decay);
    float release = std::max(0.0f, e.release);
    const float total = attack + decay + release;
    // Stages too long for the sound shrink in proportion: attack 0.1, decay 0.1 and release 0.2 in
    // a sound of 0.2 s are halved to 0.05, 0.05 and 0.1.
    if (total > duration) {
        const float k = duration / total;
        attack *= k;
        decay *= k;
        release *= k;
    }
    const float sustain = std::clamp(e.sustain, 0.0f, 1.0f);
    // Attack, decay and sustain, ignoring the release.
    const auto held = [&](float u) {
        if (u < attack) return u / attack;
        if (u < attack + decay) return 1.0f - (1.0f - sustain) * (u - attack) / decay;
        return sustain;
    };
    const float releaseStart = duration - release;
    // Without a release this returns for every moment left, so the division below does not meet a
    // zero. With sustain 0.5, duration 1 and release 0.2, the level at 0.9 is 0.5 * 0.1 / 0.2 =
    // 0.25.
    if (t < releaseStart) return held(t);
    // Fades from wherever the sound is when the release starts.
    return held(releaseStart) * (duration - t) / release;
}

size_t framesForSeconds(float seconds) {
    return framesFor(seconds);
}

void addTone(std::span<float> out, size_t start, const ToneDesc& d) {
    oscillateInto(out, start, d.waveform, d.duration, d.volume, d.envelope,
                  [&](float) { return static_cast<double>(d.frequency); });
}

std::shared_ptr<const AudioClip> synthTone(std::string_view name, const ToneDesc& d) {
    return oscillate(name, d.waveform, d.duration, d.volume, d.envelope,
                     [&](float) { return static_cast<double>(d.frequency); });
}

std::shared_ptr<const AudioClip> synthSweep(std::string_view name, const SweepDesc& d) {
    // Both ends are at least 1 Hz, because the exponential glide divides by the first and needs a
    // positive ratio.
    const double from = std::max(1.0f, d.startFrequency);
    const double to = std::max(1.0f, d.endFrequency);
    const bool exponential = d.exponential;
    const float duration = d.duration;
    return oscillate(name, d.waveform, d.duration, d.volume, d.envelope, [=](float t) {
        const double u = duration > 0 ? t / duration : 0.0;
        // Halfway from 880 to 220 Hz the exponential glide is at 440, an even step in pitch, and
        // the linear one at 550.
        return exponential ? from * std::pow(to / from, u) : from + (to - from) * u;
    });
}

std::shared_ptr<const AudioClip> synthNoiseBurst(std::string_view name, const NoiseDesc& d) {
    std::vector<float> samples(framesFor(d.duration));
    // Xorshift stays at zero once it is there, so seed 0 is replaced by 1. Equal seeds give equal
    // noise.
    uint32_t state = d.seed ? d.seed : 1;
    // One-pole low-pass: y += a * (x - y).
    const float a =
        d.lowPass > 0
            ? 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * d.lowPass / kAudioSampleRate)
            : 1.0f;
    float filtered = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        state ^= state << 13;  // xorshift32
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit state onto -1 to 1; the middle, 2147483648, becomes 0.
        const float white = static_cast<float>(state) / 2147483648.0f - 1.0f;
        filtered += a * (white - filtered);
        const float t = static_cast<float>(i) / kAudioSampleRate;
        samples[i] = d.volume * envelopeAt(d.envelope, t, d.duration) * filtered;
    }
    return monoClip(name, samples);
}

std::shared_ptr<const AudioClip> synthSilence(std::string_view name, float duration) {
    std::vector<float> samples(framesFor(duration));
    return monoClip(name, samples);
}

std::shared_ptr<const AudioClip> layerClips(
    std::string_view name, std::span<const std::shared_ptr<const AudioClip>> clips) {
    std::vector<float> sum;
    forEachMono(clips, [&](const std::vector<float>& mono) {
        // Grows with zeros to the longest clip so far, so shorter ones simply end early.
        if (mono.size() > sum.size()) sum.resize(mono.size());
        for (size_t i = 0; i < mono.size(); ++i) sum[i] += mono[i];
    });
    // Clamped once after all clips are in: 0.8 + 0.7 - 0.6 gives 0.9, while clamping after each
    // addition would give 0.4.
    for (float& s : sum) s = std::clamp(s, -1.0f, 1.0f);
    return monoClip(name, sum);
}

std::shared_ptr<const AudioClip> chainClips(
    std::string_view name, std::span<const std::shared_ptr<const AudioClip>> clips) {
    std::vector<float> all;
    forEachMono(clips, [&](const std::vector<float>& mono) {
        // Clips follow each other without overlap, so nothing adds up and no clamp is needed; null
        // entries leave no gap.
        all.insert(all.end(), mono.begin(), mono.end());
    });
    return monoClip(name, all);
}

}  // namespace engine
