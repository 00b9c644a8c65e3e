#include "toolkit/device/vibration_manager.h"

#include <charconv>
#include <chrono>
#include <cstdint>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "toolkit/device/android_vibration_manager.h"

namespace toolkit {
namespace {

// Shortest text that reads back as the same float: 0.05 rather than 0.0500000007.
std::string decimal(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

struct Strength {
    std::int64_t milliseconds;
    std::int32_t amplitude;
};

Strength strengthOf(VibrationType type) {
    switch (type) {
        case VibrationType::SMALL:
            return {VibrationManager::AndroidSmallLen, VibrationManager::AndroidSmallAmplitude};
        case VibrationType::MEDIUM:
            return {VibrationManager::AndroidMediumLen, VibrationManager::AndroidMediumAmplitude};
        case VibrationType::BIG:
            return {VibrationManager::AndroidBigLen, VibrationManager::AndroidBigAmplitude};
    }
    return {0, -1};
}

}  // namespace

std::string VibrationTypeName(VibrationType type) {
    switch (type) {
        case VibrationType::SMALL:
            return "SMALL";
        case VibrationType::MEDIUM:
            return "MEDIUM";
        case VibrationType::BIG:
            return "BIG";
    }
    return std::to_string(static_cast<int>(type));
}

void VibrationManager::SetScene(engine::Scene* scene) {
    // Each scene's clock has a time line of its own: the last vibration's time on the previous
    // one would hold back the first requests on the new one (a new game's clock starts at 0).
    if (scene != CurrentScene()) ResetThrottle();
    AndroidVibrationManager::SetScene(scene);
}

engine::Scene* VibrationManager::CurrentScene() {
    return AndroidVibrationManager::CurrentScene();
}

void VibrationManager::ResetThrottle() {
    lastVibrationFrameTime = -1;
    lastVibrationType = VibrationType::SMALL;
}

float VibrationManager::GameTime() {
    if (const engine::Scene* scene = CurrentScene()) return scene->time().time;
    using Steady = std::chrono::steady_clock;
    static const Steady::time_point start = Steady::now();
    return std::chrono::duration<float>(Steady::now() - start).count();
}

void VibrationManager::Vibrate(VibrationType type) {
    if (!Enabled) {
        if (LogEnabled) engine::log::info("Vibration disabled");
        return;
    }
    const float now = GameTime();
    const float elapsed = now - lastVibrationFrameTime;
    if (elapsed < MinDelay && lastVibrationType >= type) {
        if (LogEnabled)
            engine::log::info("Vibration ignored (lower or equal type " + VibrationTypeName(type) +
                              " / " + VibrationTypeName(lastVibrationType) +
                              " and delay not done " + decimal(elapsed) + ") ");
        return;
    }
    lastVibrationFrameTime = now;
    lastVibrationType = type;
    const Strength strength = strengthOf(type);
    AndroidVibrationManager::CreateOneShot(strength.milliseconds, strength.amplitude);
    if (LogEnabled) engine::log::info("Vibrate " + VibrationTypeName(type));
}

void VibrationManager::onCreate() {
    SetScene(&scene());
}

void VibrationManager::onDestroy() {
    // The scene is going: nothing may reach its clock or its vibrator any more.
    if (CurrentScene() == &scene()) SetScene(nullptr);
}

}  // namespace toolkit
