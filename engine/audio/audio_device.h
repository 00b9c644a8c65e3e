#pragma once
// Where the mixer's output goes. The SDL device pulls blocks from the mixer on SDL's audio
// thread. The null device plays nothing: it mixes as much audio as the frame time covers, when
// asked by the frame, so that playback advances exactly and repeatably without sound hardware
// (tests, machines without audio, a run's sound written to a file). The silent device keeps the
// same time, but nobody hears it: voices move on without a sample being read, so no sound is
// synthesised (headless and offscreen runs).
#include <atomic>
#include <cstdint>
#include <vector>

namespace engine {

class AudioCapture;
class AudioMixer;

enum class AudioDeviceKind { Sdl, Null, Silent };

class AudioDevice {
public:
    // Samples per block that SDL asks for (about 10 ms).
    static constexpr int kSdlBlockFrames = 512;

    explicit AudioDevice(AudioMixer& mixer);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens the kind asked for; SDL falls back to the null device (with one info line) when it
    // has no audio device. Returns the kind that opened. Reopening closes the current device.
    AudioDeviceKind open(AudioDeviceKind kind);
    void close();
    AudioDeviceKind kind() const { return kind_; }

    // Null and silent devices: mix `seconds` more of audio. Times add up exactly, so a run of
    // frames mixes the same number of samples as one long frame. Does nothing for SDL.
    void advance(double seconds);
    // Largest absolute sample of the latest output (the frame's for the null device).
    float lastPeak() const { return lastPeak_.load(std::memory_order_relaxed); }
    // The null device hands every block it mixes to `capture` as well (null: to nobody).
    void setCapture(AudioCapture* capture) { capture_ = capture; }

private:
    static void sdlCallback(void* self, unsigned char* stream, int bytes);
    bool openSdl();

    AudioMixer& mixer_;
    AudioDeviceKind kind_ = AudioDeviceKind::Null;
    uint32_t sdlDevice_ = 0;
    bool sdlAudioStarted_ = false;
    double nullSeconds_ = 0;
    uint64_t nullFrames_ = 0;
    std::vector<float> block_;
    AudioCapture* capture_ = nullptr;
    std::atomic<float> lastPeak_{0};
};

}  // namespace engine
