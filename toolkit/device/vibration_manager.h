#pragma once
// Short vibrations of three strengths for gameplay, through one static call:
//
//     toolkit::VibrationManager::Vibrate(toolkit::VibrationType::SMALL);
//
// A global switch and a throttle apply: within MinDelay seconds of game time after a vibration
// only a strictly stronger one gets through (and restarts the window). The strength's length and
// amplitude go to AndroidVibrationManager, which reaches the platform's vibrator service.
// The calls are static, so they serve one scene at a time: the one holding a VibrationManager
// component (or the one set with SetScene). Its game time is what the throttle reads and its
// vibrator is where the requests go; without one, the steady clock since the first request and
// a vibrator of the haptics' own (see AndroidVibrationManager).
// Main thread only.
#include <cstdint>
#include <string>

#include "engine/core/component.h"

namespace engine {
class Scene;
}

namespace toolkit {

// Ordered by strength: the throttle compares them.
enum class VibrationType { SMALL = 0, MEDIUM = 1, BIG = 2 };

// "SMALL", "MEDIUM", "BIG", or the number of any other value.
std::string VibrationTypeName(VibrationType type);

class VibrationManager : public engine::Component {
public:
    static inline bool Enabled = true;
    static inline float MinDelay = 0.1f;
    static inline std::int64_t AndroidSmallLen = 25;
    static inline std::int32_t AndroidSmallAmplitude = 64;
    static inline std::int64_t AndroidMediumLen = 100;
    static inline std::int32_t AndroidMediumAmplitude = 128;
    static inline std::int64_t AndroidBigLen = 300;
    static inline std::int32_t AndroidBigAmplitude = -1;  // the device's default amplitude
    static inline bool LogEnabled = true;
    static inline float lastVibrationFrameTime = -1;
    static inline VibrationType lastVibrationType = VibrationType::SMALL;

    static void Vibrate(VibrationType type);

    // The scene served (null: none); another scene resets the throttle.
    static void SetScene(engine::Scene* scene);
    static engine::Scene* CurrentScene();
    // The throttle as at start: as if the last vibration were a SMALL at time -1.
    static void ResetThrottle();

    void onCreate() override;
    void onDestroy() override;

private:
    static float GameTime();
};

}  // namespace toolkit
