#include "toolkit/device/android_vibration_manager.h"

#include <optional>

#include "engine/platform/vibrator.h"

namespace toolkit {
namespace {

// The platform's answers, asked once each.
struct Cache {
    unsigned generation = ~0u;  // of the back end the answers came from
    std::optional<int> sdkInt;
    std::optional<int> defaultAmplitude;
    std::optional<bool> hasVibrator;
    std::optional<bool> hasAmplitudeControl;
};
Cache cache;

}  // namespace

engine::Vibrator& AndroidVibrationManager::vibrator() {
    if (cache.generation != engine::vibratorGeneration())
        cache = Cache{engine::vibratorGeneration()};
    return engine::vibrator();
}

int AndroidVibrationManager::getSDKInt() {
    engine::Vibrator& service = vibrator();
    if (!cache.sdkInt) cache.sdkInt = service.sdkInt();
    return *cache.sdkInt;
}

int AndroidVibrationManager::GetDefaultAmplitude() {
    engine::Vibrator& service = vibrator();
    if (!cache.defaultAmplitude) cache.defaultAmplitude = service.defaultAmplitude();
    return *cache.defaultAmplitude;
}

bool AndroidVibrationManager::HasEffects() {
    return getSDKInt() >= engine::kAmplitudeSdkLevel;
}

bool AndroidVibrationManager::HasVibrator() {
    engine::Vibrator& service = vibrator();
    if (!cache.hasVibrator) cache.hasVibrator = service.hasVibrator();
    return *cache.hasVibrator;
}

bool AndroidVibrationManager::HasAmplituideControl() {
    engine::Vibrator& service = vibrator();
    if (!cache.hasAmplitudeControl)
        cache.hasAmplitudeControl = HasEffects() && service.hasAmplitudeControl();
    return *cache.hasAmplitudeControl;
}

void AndroidVibrationManager::OldVibrate(std::int64_t milliseconds) {
    vibrator().vibrate(milliseconds);
}

void AndroidVibrationManager::OldVibrate(std::span<const std::int64_t> pattern, int repeat) {
    vibrator().vibrate(pattern, repeat);
}

void AndroidVibrationManager::CreateOneShot(std::int64_t milliseconds) {
    if (!HasEffects()) {
        OldVibrate(milliseconds);
        return;
    }
    CreateOneShot(milliseconds, GetDefaultAmplitude());
}

void AndroidVibrationManager::CreateOneShot(std::int64_t milliseconds, std::int32_t amplitude) {
    if (!HasEffects()) {
        OldVibrate(milliseconds);
        return;
    }
    vibrator().vibrateOneShot(milliseconds, amplitude);
}

void AndroidVibrationManager::CreateWaveform(std::span<const std::int64_t> timings, int repeat) {
    if (!HasEffects()) {
        OldVibrate(timings, repeat);
        return;
    }
    vibrator().vibrateWaveform(timings, {}, repeat);
}

void AndroidVibrationManager::CreateWaveform(std::span<const std::int64_t> timings,
                                             std::span<const std::int32_t> amplitudes, int repeat) {
    if (!HasEffects()) {
        OldVibrate(timings, repeat);
        return;
    }
    vibrator().vibrateWaveform(timings, amplitudes, repeat);
}

void AndroidVibrationManager::Cancel() {
    vibrator().cancel();
}

}  // namespace toolkit
