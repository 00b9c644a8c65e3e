/*
 * Passes vibration requests to the back end of the served scene, or to a desktop one when no scene
 * is set. Each call fetches the back end through vibrator(), which also keeps the cached answers
 * tied to it. Below engine::kAmplitudeSdkLevel the one-shot and waveform calls fall back to
 * OldVibrate, and any amplitudes are dropped.
 */
#include "toolkit/device/android_vibration_manager.h"

#include <optional>

#include "engine/core/scene.h"
#include "engine/platform/vibrator.h"

namespace toolkit {
namespace {

// The platform's answers, asked once each.
struct Cache {
    const engine::Vibrator* backEnd = nullptr;  // the one the answers came from
    std::optional<int> sdkInt;
    std::optional<int> defaultAmplitude;
    std::optional<bool> hasVibrator;
    std::optional<bool> hasAmplitudeControl;
};
Cache cache;
engine::Scene* served = nullptr;  // not owned: VibrationManager clears it before the scene goes

// Calls made with no scene to serve (tools, a bare scene without a VibrationManager) still say
// what they asked for: a desktop back end of their own, which only logs.
engine::Vibrator& sceneless() {
    // Built on first use and kept at one address, so answers cached from it stay valid between
    // calls.
    static engine::DesktopVibrator backEnd;
    return backEnd;
}

}  // namespace

void AndroidVibrationManager::SetScene(engine::Scene* scene) {
    served = scene;
    // Cleared even though vibrator() compares back ends: a new scene's back end could sit at the
    // old one's address and look unchanged.
    cache = Cache{};
}

engine::Scene* AndroidVibrationManager::CurrentScene() {
    return served;
}

engine::Vibrator& AndroidVibrationManager::vibrator() {
    engine::Vibrator& service = served ? engine::vibrator(*served) : sceneless();
    // A different back end empties every cached answer, and each is asked again when next needed.
    if (cache.backEnd != &service) cache = Cache{&service};
    return service;
}

int AndroidVibrationManager::getSDKInt() {
    // Fetched before the cache is looked at, since this call is what discards answers from another
    // back end.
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
    // The default amplitude is asked for only past the level check, so older systems never get
    // that query.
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
    // The empty list stands for no amplitudes given; timings and repeat pass through unchanged.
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
