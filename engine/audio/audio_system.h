#pragma once
// Audio for a scene: owns the mixer and the output device, and at the end of every frame
// pushes the sources' fields and the listener to the mixer; with the null or silent device it
// then mixes exactly the frame's (unscaled) time worth of audio.
//
//     engine::AudioSystem audio;                      // best declared before the scene
//     audio.openDevice(engine::AudioDeviceKind::Sdl);  // null device when there is no sound
//     audio.attach(scene);
//
// The scene then serves both `scene.service<AudioSystem>()` and `scene.service<AudioMixer>()`.
// Attach it before the scene's objects wake (sources enabled earlier are not heard), and to one
// scene only (each attached scene's frame would advance the null device). Should the system go
// first, the scene's sources and listeners fall silent, but the scene must then not run frames.
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/scene_system.h"

namespace engine {

class AudioListener;
class AudioSource;

class AudioSystem : public SceneSystem {
public:
    AudioSystem();  // the default mixer layout and the null device
    ~AudioSystem() override;

    AudioDeviceKind openDevice(AudioDeviceKind kind) { return device_.open(kind); }
    AudioMixer& mixer() { return mixer_; }
    AudioDevice& device() { return device_; }

    void attach(Scene& scene);
    void detach(Scene& scene);

    void endFrame(Scene& scene) override;

    // The listener in charge: the first one enabled, or null (silence).
    AudioListener* listener() const { return listeners_.empty() ? nullptr : listeners_.front(); }

private:
    friend class AudioSource;
    friend class AudioListener;
    void addSource(AudioSource& source);
    void removeSource(AudioSource& source);
    void addListener(AudioListener& listener);
    void removeListener(AudioListener& listener);
    void pushListener();

    AudioMixer mixer_;
    AudioDevice device_;  // after the mixer: closes before it goes
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    bool listenerSeen_ = false;
    bool warnedNoListener_ = false;
};

}  // namespace engine
