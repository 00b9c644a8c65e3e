/*
 * Drives the mixer either from SDL's audio thread, through sdlCallback(), or from the caller's
 * thread, through advance(). open() closes the current device, tries the requested kind and tells
 * the mixer how clips should get their samples for the kind that actually opened. Both routes call
 * the mixer's mix() and publish the loudest sample in an atomic, as it may be written on one
 * thread and read on another.
 */
#include "engine/audio/audio_device.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "engine/audio/audio_capture.h"
#include "engine/audio/audio_format.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"

namespace engine {

namespace {

constexpr size_t kNullBlockFrames = 1024;

float peakOf(std::span<const float> samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

}  // namespace

AudioDevice::AudioDevice(AudioMixer& mixer)
    : mixer_(mixer), block_(kNullBlockFrames * kAudioChannels) {}

AudioDevice::~AudioDevice() {
    close();
}

AudioDeviceKind AudioDevice::open(AudioDeviceKind kind) {
    close();
    // A failed openSdl() falls into the else branch, where a request for Sdl becomes Null; Silent
    // is kept as asked.
    if (kind == AudioDeviceKind::Sdl && openSdl()) {
        kind_ = AudioDeviceKind::Sdl;
    } else {
        kind_ = kind == AudioDeviceKind::Silent ? kind : AudioDeviceKind::Null;
    }
    mixer_.setClipReadiness(kind_ == AudioDeviceKind::Sdl      ? ClipReadiness::InBackground
                            : kind_ == AudioDeviceKind::Silent ? ClipReadiness::NotNeeded
                                                               : ClipReadiness::AtPlay);
    return kind_;
}

bool AudioDevice::openSdl() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::info(std::string("Audio: no sound device (") + SDL_GetError() + "), playing silently");
        return false;
    }
    sdlAudioStarted_ = true;
    SDL_AudioSpec want{};
    want.freq = kAudioSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kAudioChannels;
    want.samples = kSdlBlockFrames;
    want.callback = &AudioDevice::sdlCallback;
    want.userdata = this;
    // No changes allowed: SDL converts to whatever the hardware wants.
    sdlDevice_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (sdlDevice_ == 0) {
        log::info(std::string("Audio: no sound device (") + SDL_GetError() + "), playing silently");
        // Undoes the successful init above, so close() finds nothing left to shut down.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdlAudioStarted_ = false;
        return false;
    }
    SDL_PauseAudioDevice(sdlDevice_, 0);
    return true;
}

// The device goes before the subsystem it belongs to. Once it is closed no callback can touch the
// mixer or this object, which is why the destructor comes through here. Closing twice does no
// harm, as each step checks its own state.
void AudioDevice::close() {
    if (sdlDevice_ != 0) {
        SDL_CloseAudioDevice(sdlDevice_);  // waits for the callback to return
        sdlDevice_ = 0;
    }
    if (sdlAudioStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdlAudioStarted_ = false;
    }
    kind_ = AudioDeviceKind::Null;
    mixer_.setClipReadiness(ClipReadiness::AtPlay);
    lastPeak_.store(0, std::memory_order_relaxed);
}

void AudioDevice::sdlCallback(void* self, unsigned char* stream, int bytes) {
    auto& device = *static_cast<AudioDevice*>(self);
    // SDL counts in bytes: a block of 512 stereo frames is 4096 bytes, or 1024 floats.
    std::span<float> out(reinterpret_cast<float*>(stream),
                         static_cast<size_t>(bytes) / sizeof(float));
    device.mixer_.mix(out);
    device.lastPeak_.store(peakOf(out), std::memory_order_relaxed);
}

void AudioDevice::advance(double seconds) {
    // SDL pulls its own audio, so mixing here too would move voices on twice. The negated test
    // also turns away NaN, which would spoil the running total for good.
    if (kind_ == AudioDeviceKind::Sdl || !(seconds > 0)) return;
    // At 144 steps a second the targets run 333, 667, 1000, so successive calls mix 333, 334 and
    // 333 frames.
    nullSeconds_ += seconds;
    // Rounding the running total (not each frame) keeps long runs from drifting.
    const auto target = static_cast<uint64_t>(std::llround(nullSeconds_ * kAudioSampleRate));
    float peak = 0;
    while (nullFrames_ < target) {
        // Never more than block_ holds: 2500 frames are mixed as 1024, 1024 and 452.
        const size_t frames = std::min<uint64_t>(target - nullFrames_, kNullBlockFrames);
        std::span<float> out(block_.data(), frames * kAudioChannels);
        mixer_.mix(out);
        if (capture_) capture_->append(out);
        peak = std::max(peak, peakOf(out));
        nullFrames_ += frames;
    }
    // Covers all blocks of this call; when the step was too short to mix a frame, it is zero.
    lastPeak_.store(peak, std::memory_order_relaxed);
}

}  // namespace engine
