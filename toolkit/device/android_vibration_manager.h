#pragma once
// The phone's vibrator, as the Android platform offers it: plain vibrations below platform
// level 26, one-shot and waveform effects with amplitudes from 26 on. Every call goes to the
// platform's vibrator service (engine/platform/vibrator.h): the vibrator of the scene served
// (VibrationManager sets it), or, with no scene, a desktop one of the haptics' own that only
// logs. The platform level, the default amplitude and the vibrator's abilities are asked once
// and kept, until the scene or its vibrator changes.
#include <cstdint>
#include <span>

namespace engine {
class Scene;
class Vibrator;
}  // namespace engine

namespace toolkit {

class AndroidVibrationManager {
public:
    // At the default amplitude (from level 26 on; below it the plain vibration).
    static void CreateOneShot(std::int64_t milliseconds);
    // `amplitude` from 1 to 255, or -1 for the device's default; unused below level 26.
    static void CreateOneShot(std::int64_t milliseconds, std::int32_t amplitude);
    // Timings alternate off and on, starting with off; `repeat` is the index to loop back to,
    // or -1 for once. Below level 26 the amplitudes are not used.
    static void CreateWaveform(std::span<const std::int64_t> timings, int repeat);
    static void CreateWaveform(std::span<const std::int64_t> timings,
                               std::span<const std::int32_t> amplitudes, int repeat);
    static bool HasVibrator();
    // False below level 26.
    static bool HasAmplituideControl();
    static void Cancel();
    static bool IsSupport() { return true; }
    static int getSDKInt();
    static int GetDefaultAmplitude();

    // The scene whose vibrator the calls reach (null: none); the kept answers are dropped.
    static void SetScene(engine::Scene* scene);
    static engine::Scene* CurrentScene();

private:
    friend class IosTapticManager;  // the iPhone's feedback goes to the same service
    // The service, with the kept answers dropped when the back end changed since.
    static engine::Vibrator& vibrator();
    static bool HasEffects();
    static void OldVibrate(std::int64_t milliseconds);
    static void OldVibrate(std::span<const std::int64_t> pattern, int repeat);
};

}  // namespace toolkit
