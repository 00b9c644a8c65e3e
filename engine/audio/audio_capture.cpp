/*
 * Gathers blocks of float samples in memory and writes them out as one WAV file.
 */
#include "engine/audio/audio_capture.h"

#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_format.h"
#include "engine/platform/files.h"

namespace engine {

void AudioCapture::reserveSeconds(double seconds) {
    // Turns away NaN too, which must not reach the cast to size_t.
    if (!(seconds > 0)) return;
    // One block more than the time covers: the device rounds its running total.
    const auto frames = static_cast<size_t>(std::ceil(seconds * kAudioSampleRate)) + 1024;
    samples_.reserve(frames * kAudioChannels);
}

void AudioCapture::append(std::span<const float> block) {
    samples_.insert(samples_.end(), block.begin(), block.end());
}

size_t AudioCapture::frames() const {
    // A frame is one sample per channel, and an incomplete last frame is not counted.
    return samples_.size() / kAudioChannels;
}

bool AudioCapture::writeWav(const std::filesystem::path& file, std::string& error) const {
    return writeFile(file, encodeWav(kAudioChannels, samples_), error);
}

}  // namespace engine
