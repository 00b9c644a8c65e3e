#pragma once
// A copy of everything the null device mixes, written out as a WAV file afterwards: the sound
// of a headless run, checked without a sound card. Reserve the run's length first; appending
// within the reserved room allocates nothing.
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioCapture {
public:
    void reserveSeconds(double seconds);
    // Interleaved stereo at the mixer's rate.
    void append(std::span<const float> block);
    const std::vector<float>& samples() const { return samples_; }
    size_t frames() const;
    void clear() { samples_.clear(); }
    // 16-bit stereo PCM, written atomically; false and why when it cannot be.
    bool writeWav(const std::filesystem::path& file, std::string& error) const;

private:
    std::vector<float> samples_;
};

}  // namespace engine
