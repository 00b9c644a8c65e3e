#pragma once
// A scene with sound on the null device, for the toolkit's audio tests: the game's mixer
// layout, a listener, and clips of known samples.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_format.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/audio_types.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "toolkit/device/register_device_types.h"

namespace device_test {

inline constexpr float kFrame = 1.0f / 60.0f;  // 800 sample frames

// A mono clip holding `level` in every sample for `seconds`.
inline std::shared_ptr<const engine::AudioClip> steadyClip(std::string name, float seconds,
                                                           float level = 0.5f) {
    const std::vector<float> samples(size_t(seconds * engine::kAudioSampleRate), level);
    return std::make_shared<engine::AudioClip>(std::move(name), 1, engine::kAudioSampleRate,
                                               samples);
}

struct AudioScene {
    AudioScene() {
        engine::registerAudioTypes();
        toolkit::registerToolkitDeviceTypes();
        audio.attach(scene);
        listener = &scene.createObject("Ears").addComponent<engine::AudioListener>();
    }
    engine::AudioSource& source(const std::string& name,
                                std::shared_ptr<const engine::AudioClip> clip,
                                std::string group = "Music") {
        auto& s = scene.createObject(name).addComponent<engine::AudioSource>();
        s.playOnAwake = false;
        s.loop = true;
        s.outputGroup = std::move(group);
        s.setClip(std::move(clip));
        return s;
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) scene.frame(kFrame);
    }
    float decibels(const char* parameter) const {
        float value = 1234;
        audio.mixer().getFloat(parameter, value);
        return value;
    }

    mutable engine::AudioSystem audio;  // outlives the scene
    engine::Scene scene;
    engine::AudioListener* listener = nullptr;
};

}  // namespace device_test
