#pragma once
// A sound described in data, synthesised once when first played and cached by path like a WAV file
// (a clip field naming "audio/hit.json" plays it). Either parts, layered from the same start or
// chained one after another:
//
//   {"combine": "Layer", "parts": [
//      {"kind": "Noise", "duration": 0.08, "volume": 0.5, "lowPass": 3000},
//      {"kind": "Sweep", "waveform": "Sine", "startFrequency": 220, "endFrequency": 80,
//       "duration": 0.12, "envelope": {"attack": 0.001, "decay": 0.04, "sustain": 0.5,
//                                      "release": 0.05}}]}
//
// or a music loop ({"music": {...}}, audio_music.h). Part kinds: Tone ("frequency"), Sweep
// ("startFrequency", "endFrequency", "exponential"), Noise ("lowPass", "seed") and Silence;
// every part has "duration", "volume", "waveform" and "envelope".
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_music.h"
#include "engine/audio/audio_synth.h"

namespace engine {

class FieldVisitor;

enum class SoundPartKind { Tone, Sweep, Noise, Silence };
std::span<const std::string_view> enumNames(SoundPartKind);
enum class SoundCombine { Layer, Chain };
std::span<const std::string_view> enumNames(SoundCombine);

struct SoundPart {
    SoundPartKind kind = SoundPartKind::Tone;
    Waveform waveform = Waveform::Sine;
    float frequency = 440;
    float startFrequency = 880;
    float endFrequency = 220;
    bool exponential = true;
    float duration = 0.2f;
    float volume = 0.5f;
    float lowPass = 8000;
    int seed = 1;
    Envelope envelope;
    void visitFields(FieldVisitor& v);
};

struct SoundRecipe {
    SoundCombine combine = SoundCombine::Layer;
    std::vector<SoundPart> parts;
    MusicLoopDesc music;  // used when it has chords
    void visitFields(FieldVisitor& v);
};

std::shared_ptr<const AudioClip> synthSoundPart(std::string_view name, const SoundPart& part);
std::shared_ptr<const AudioClip> synthRecipe(std::string_view name, const SoundRecipe& recipe);
// Sample frames synthRecipe gives, found without synthesising.
size_t recipeFrames(const SoundRecipe& recipe);
// The recipe's clip, synthesised when its samples are first needed; made with a cache folder,
// it reads them from there, or keeps them there for the next run (synth_cache.h).
std::shared_ptr<const AudioClip> deferRecipe(std::string_view name, const SoundRecipe& recipe);

}  // namespace engine
