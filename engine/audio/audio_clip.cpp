/*
 * Turns WAV files, raw float samples and sound recipes into clips the mixer can read directly.
 * tryLoad() normalises the path, looks in the asset cache and then goes to readWav() or
 * deferRecipe(). WAV data, and samples given at another rate, pass through one SDL conversion
 * step. A clip with a maker starts with just its length; make() fills in the samples under a lock
 * and publishes them through ready_. In the other direction, encodeWav() turns floats into the
 * bytes of a 16-bit file.
 */
#include "engine/audio/audio_clip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/audio_format.h"
#include "engine/audio/audio_recipe.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/regular_file.h"
#include "engine/platform/files.h"

namespace engine {

namespace {

// Converts interleaved audio of any SDL format to float at the mixer's rate, keeping mono as
// mono and folding more than two channels down to stereo.
bool convertToMixerFormat(SDL_AudioFormat format, int channels, int rate, const void* data,
                          size_t bytes, int& outChannels, std::vector<float>& out,
                          std::string& error) {
    // Set before the early return below, so the caller has a valid channel count even for a sound
    // with no data.
    outChannels = std::min(channels, kAudioChannels);
    out.clear();
    if (bytes == 0) return true;
    SDL_AudioStream* stream =
        SDL_NewAudioStream(format, static_cast<Uint8>(channels), rate, AUDIO_F32SYS,
                           static_cast<Uint8>(outChannels), kAudioSampleRate);
    if (!stream) {
        error = SDL_GetError();
        return false;
    }
    // The resampler holds back the tail of its input even when flushed: feed it silence
    // after the sound and cut the result to the converted length.
    const size_t frameBytes = static_cast<size_t>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    // Whole frames only: 10 bytes of 16-bit stereo (4 bytes a frame) give 2 frames, and the last 2
    // bytes are dropped.
    const size_t inFrames = bytes / frameBytes;
    // Silence in unsigned 8-bit audio is the midpoint 0x80; zero bytes there would be a loud
    // offset that the resampler blends into the tail.
    const std::vector<Uint8> padding(frameBytes * 4096, format == AUDIO_U8 ? 0x80 : 0);
    bool ok = SDL_AudioStreamPut(stream, data, static_cast<int>(inFrames * frameBytes)) == 0 &&
              SDL_AudioStreamPut(stream, padding.data(), static_cast<int>(padding.size())) == 0 &&
              SDL_AudioStreamFlush(stream) == 0;
    if (ok) {
        out.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)) / sizeof(float));
        const int got = SDL_AudioStreamGet(stream, out.data(), static_cast<int>(out.size() * 4));
        ok = got >= 0;
        // The length comes from the input, not from what the stream returned, which includes the
        // padding: 22050 frames at 44100 Hz become 24000.
        const auto outFrames = static_cast<size_t>(
            std::llround(static_cast<double>(inFrames) * kAudioSampleRate / rate));
        // Cuts off the converted padding, or fills with zeros if the stream gave less than the
        // computed length.
        if (ok) out.resize(outFrames * outChannels);
    }
    // SDL's error text is copied before the stream is freed, as later SDL calls may replace it.
    if (!ok) error = SDL_GetError();
    SDL_FreeAudioStream(stream);
    return ok;
}

// Lowest byte first, as WAV requires on any host: 0x1234 in 2 bytes is written as 0x34, 0x12.
void writeLe(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::span<const float> samples)
    : name_(std::move(name)), channels_(std::clamp(channels, 1, kAudioChannels)) {
    // The initialiser list has already clamped channels_, so a difference means the count was out
    // of range. Such a clip stays empty with zero frames, and the mixer does not play it.
    if (channels != channels_ || sampleRate <= 0) {
        samples_.clear();
        return;
    }
    // Drops an incomplete last frame: 7 stereo samples become 6.
    const size_t whole = samples.size() / channels_ * channels_;
    if (sampleRate == kAudioSampleRate) {
        samples_.assign(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(whole));
    } else {
        std::string error;
        int outChannels = channels_;
        if (!convertToMixerFormat(AUDIO_F32SYS, channels_, sampleRate, samples.data(),
                                  whole * sizeof(float), outChannels, samples_, error)) {
            log::error("Audio clip " + name_ + ": " + error);
            samples_.clear();
        }
    }
    frames_ = samples_.size() / channels_;
}

// The frame count is fixed here, so frames() and length() answer before any sample exists. With
// ready_ false, the first make() does the work.
AudioClip::AudioClip(std::string name, int channels, size_t frames, Maker make)
    : name_(std::move(name)),
      channels_(std::clamp(channels, 1, kAudioChannels)),
      frames_(frames),
      pending_(std::make_unique<Pending>()),
      ready_(false) {
    pending_->make = std::move(make);
}

void AudioClip::make(const std::filesystem::path& cacheFolder) const {
    if (ready()) return;
    std::lock_guard lock(pending_->mutex);
    // Checked again under the lock: another thread may have finished the samples while this one
    // waited, and replacing them would invalidate references already handed out.
    if (ready()) return;
    std::vector<float> made = pending_->make(cacheFolder);
    // Readers index up to frames(), so the vector must hold exactly that many frames whatever the
    // maker returned.
    made.resize(frames_ * static_cast<size_t>(channels_));
    samples_ = std::move(made);
    // Stored last with release order, which pairs with the acquire load in ready(): a thread that
    // sees true also sees the finished samples.
    ready_.store(true, std::memory_order_release);
}

const std::vector<float>& AudioClip::samples() const {
    make();
    return samples_;
}

float AudioClip::length() const {
    return static_cast<float>(frames()) / static_cast<float>(kAudioSampleRate);
}

std::shared_ptr<const AudioClip> AudioClip::readWav(const std::filesystem::path& file,
                                                    std::string& error) {
    // Read here rather than by SDL, which would wait for ever on a FIFO.
    const std::optional<std::string> bytes = readRegularFile(file, error);
    if (!bytes) return nullptr;
    SDL_AudioSpec wavFormat{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // SDL reads straight from `bytes` without copying, so the string must outlive this call. The
    // argument 1 makes SDL close the reader itself, on failure too.
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1,
                        &wavFormat, &buffer, &length)) {
        error = SDL_GetError();
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = file.stem().string();
    // The checks come first because the conversion divides by the frame size and the rate.
    const bool ok = wavFormat.channels > 0 && wavFormat.freq > 0 &&
                    convertToMixerFormat(wavFormat.format, wavFormat.channels, wavFormat.freq,
                                         buffer, length, clip->channels_, clip->samples_, error);
    SDL_FreeWAV(buffer);
    // Cannot divide by zero: channels_ keeps its default of 1 when the header checks fail, and the
    // conversion sets it to 1 or 2.
    clip->frames_ = clip->samples_.size() / clip->channels_;
    if (!ok) {
        if (error.empty()) error = "no channels";
        return nullptr;
    }
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::tryLoadWav(Assets& assets, std::string_view path,
                                                       std::string& error) {
    // One entry however the path is spelled ("audio/./hit.wav").
    const std::string key = std::filesystem::path(path).lexically_normal().generic_string();
    if (auto hit = assets.findCached<AudioClip>(key)) return hit;
    // An empty reason means the path is acceptable; otherwise the file is not touched and the
    // reason goes into the error.
    std::string reason = contentPathProblem(key);
    auto clip = reason.empty() ? readWav(assets.resolvePath(key), reason) : nullptr;
    if (!clip) {
        error = std::string(path) + ": " + reason;
        return nullptr;
    }
    // Failures are not cached, so a later call tries the file again.
    assets.addCached<AudioClip>(key, clip);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::loadWav(Assets& assets, std::string_view path) {
    std::string error;
    auto clip = tryLoadWav(assets, path, error);
    if (!clip) log::error(error);
    return clip;
}

std::string encodeWav(int channelCount, std::span<const float> samples) {
    const auto channels = static_cast<uint32_t>(channelCount);
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own 8-byte tag and size field: 44 header bytes less 8 is 36,
    // plus the data.
    writeLe(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    writeLe(out, 16, 4);
    writeLe(out, 1, 2);  // PCM
    writeLe(out, channels, 2);
    writeLe(out, kAudioSampleRate, 4);
    // Bytes per second, 192000 for stereo; the next field is bytes per frame, 4 for stereo.
    writeLe(out, kAudioSampleRate * channels * 2, 4);
    writeLe(out, channels * 2, 2);
    writeLe(out, 16, 2);
    out += "data";
    writeLe(out, dataBytes, 4);
    for (float s : samples) {
        // Scaling by 32767 keeps both ends within int16_t: 1 gives 32767, -1 gives -32767 and 0.5
        // gives 16384.
        const auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        writeLe(out, static_cast<uint16_t>(v), 2);
    }
    return out;
}

// Asking for the samples of a clip not yet made synthesises them here, on the calling thread.
bool saveWav(const AudioClip& clip, const std::filesystem::path& file, std::string& error) {
    return writeFile(file, encodeWav(clip.channels(), clip.samples()), error);
}

std::shared_ptr<const AudioClip> AudioClip::tryLoad(Assets& assets, std::string_view path,
                                                    std::string& error) {
    if (!path.ends_with(".json")) return tryLoadWav(assets, path, error);
    // One entry however the path is spelled, as for WAV files.
    const std::filesystem::path key = std::filesystem::path(path).lexically_normal();
    if (auto hit = assets.findCached<AudioClip>(key.generic_string())) return hit;
    auto recipe = assets.tryLoad<SoundRecipe>(key.generic_string(), error);
    if (!recipe) return nullptr;
    // A loop is synthesised whole: its length bounds the memory it takes (and may come out
    // infinite from beats too large to add up).
    if (!recipe->music.chords.empty()) {
        const float seconds = musicLoopLength(recipe->music);
        // Written as a negated comparison so that NaN is refused along with lengths over the
        // limit.
        if (!(seconds <= kMaxMusicLoopSeconds)) {
            error = key.generic_string() + ": music: the loop lasts " + std::to_string(seconds) +
                    " s; a loop lasts at most " + std::to_string(int(kMaxMusicLoopSeconds)) + " s";
            return nullptr;
        }
    }
    auto clip = deferRecipe(key.stem().string(), *recipe);
    assets.addCached<AudioClip>(key.generic_string(), clip);
    return clip;
}

// An empty path clears the reference and counts as success. After a failed load path_ still holds
// the requested path while asset_ is null.
template <>
bool AssetRef<AudioClip>::resolve(Assets& assets, const std::string& path, std::string& error) {
    path_ = path;
    asset_.reset();
    if (path.empty()) return true;
    asset_ = AudioClip::tryLoad(assets, path, error);
    return asset_ != nullptr;
}

}  // namespace engine
