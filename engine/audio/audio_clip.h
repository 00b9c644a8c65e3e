#pragma once
// A sound: float samples in the mixer's format (mono or stereo at kAudioSampleRate), shared
// read-only between every source that plays it. Loaded from WAV files or sound recipes under
// the content folder (cached by path in its Assets), or synthesised in code (audio_synth.h).
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/asset_ref.h"

namespace engine {

class Assets;

class AudioClip {
public:
    AudioClip() = default;
    // Interleaved samples with 1 or 2 channels at `sampleRate`; converted to the mixer's rate.
    AudioClip(std::string name, int channels, int sampleRate, std::span<const float> samples);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    // Sample frames (one sample per channel) at kAudioSampleRate.
    size_t frames() const { return channels_ ? samples_.size() / channels_ : 0; }
    float length() const;  // seconds
    const std::vector<float>& samples() const { return samples_; }

    // A WAV file under the content folder of `assets`, cached there by path; null and one
    // error line when it cannot be read.
    static std::shared_ptr<const AudioClip> loadWav(Assets& assets, std::string_view path);
    // Same without logging; `error` names the file and the reason.
    static std::shared_ptr<const AudioClip> tryLoadWav(Assets& assets, std::string_view path,
                                                       std::string& error);
    // A WAV file, or a sound recipe when the path ends in ".json" (audio_recipe.h), synthesised
    // once and cached by path; null and why when it cannot be loaded. The clip is named after
    // the file ("audio/hit.json" gives "hit").
    static std::shared_ptr<const AudioClip> tryLoad(Assets& assets, std::string_view path,
                                                    std::string& error);
    // Reads a WAV file without the cache.
    static std::shared_ptr<const AudioClip> readWav(const std::filesystem::path& file,
                                                    std::string& error);

private:
    std::string name_;
    int channels_ = 1;
    std::vector<float> samples_;
};

// Writes 16-bit PCM at the mixer's rate (sounds made in code, exported for checking by ear),
// atomically: false and why, with no partial file, when it cannot.
bool saveWav(const AudioClip& clip, const std::filesystem::path& file, std::string& error);
// The bytes of a 16-bit PCM WAV file at the mixer's rate holding interleaved `samples`
// (clipped to -1..1).
std::string encodeWav(int channels, std::span<const float> samples);

// Clip fields in data name a WAV file or a sound recipe: "clip": "audio/hit.wav",
// "clip": "audio/hit.json".

template <>
bool AssetRef<AudioClip>::resolve(Assets& assets, const std::string& path, std::string& error);

}  // namespace engine
