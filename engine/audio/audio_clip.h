#pragma once
// A sound: float samples in the mixer's format (mono or stereo at kAudioSampleRate), shared
// read-only between every source that plays it. Loaded from WAV files or sound recipes under
// the content folder (cached by path in its Assets), or synthesised in code (audio_synth.h).
// A recipe's clip knows its length at once and makes its samples when they are first needed.
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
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
    // Makes the samples of a clip made on first use; a non-empty cache folder lets it keep
    // them there between runs.
    using Maker = std::function<std::vector<float>(const std::filesystem::path& cacheFolder)>;
    // A clip of `frames` sample frames at kAudioSampleRate whose samples `make` gives when they
    // are first needed (cut or padded with silence to that length).
    AudioClip(std::string name, int channels, size_t frames, Maker make);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    // Sample frames (one sample per channel) at kAudioSampleRate.
    size_t frames() const { return frames_; }
    float length() const;  // seconds
    // The samples are there: at once for a clip given them, after make() for one made on first
    // use. Any thread may ask.
    bool ready() const { return ready_.load(std::memory_order_acquire); }
    // Makes the samples when they are not there yet, on the calling thread; another thread
    // asking meanwhile waits for them.
    void make(const std::filesystem::path& cacheFolder = {}) const;
    // Made first when needed: never call it on a thread that must not wait (ask ready()).
    const std::vector<float>& samples() const;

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
    struct Pending {
        Maker make;
        std::mutex mutex;
    };

    std::string name_;
    int channels_ = 1;
    size_t frames_ = 0;
    mutable std::vector<float> samples_;  // written once, before ready_ turns true
    std::unique_ptr<Pending> pending_;    // for a clip made on first use
    mutable std::atomic<bool> ready_{true};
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
