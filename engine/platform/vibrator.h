#pragma once
// The device's vibrator. Its operations are those of a phone's vibrator service: plain
// vibrations and patterns for platform levels below kAmplitudeSdkLevel, one-shot and waveform
// effects with amplitudes from that level on, and the iPhone's feedback generators.
//
// Back ends: the desktop one (the default) writes one debug line per request and, once allowed
// to (a run with a window), rumbles the first connected game controller through SDL: strength
// from the amplitude, duration from the length. The recording one keeps every request (tests).
// A scene reaches its back end through vibrator(scene): whoever builds the scene installs one
// as its `Vibrator` service; without one the scene has a desktop one of its own.
// Main thread only.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct _SDL_GameController;

namespace engine {

class Scene;

// Platform level from which one-shot effects with an amplitude exist.
inline constexpr int kAmplitudeSdkLevel = 26;
// Amplitudes run from 1 to kMaxAmplitude; kDefaultAmplitude is the device's own strength.
inline constexpr int kDefaultAmplitude = -1;
inline constexpr int kMaxAmplitude = 255;

class Vibrator {
public:
    virtual ~Vibrator() = default;

    virtual int sdkInt() = 0;
    virtual int defaultAmplitude() { return kDefaultAmplitude; }
    virtual bool hasVibrator() = 0;
    virtual bool hasAmplitudeControl() = 0;

    // The plain calls of levels below kAmplitudeSdkLevel: no amplitude.
    virtual void vibrate(std::int64_t milliseconds) = 0;
    // Timings alternate off and on, starting with off; `repeat` is the index the pattern loops
    // back to, or -1 for once.
    virtual void vibrate(std::span<const std::int64_t> pattern, int repeat) = 0;
    // The effects of kAmplitudeSdkLevel and later. An empty `amplitudes` leaves every "on"
    // timing at the default amplitude.
    virtual void vibrateOneShot(std::int64_t milliseconds, int amplitude) = 0;
    virtual void vibrateWaveform(std::span<const std::int64_t> timings,
                                 std::span<const int> amplitudes, int repeat) = 0;
    virtual void cancel() = 0;

    // The iPhone's feedback: notification type 0 to 2 (success, warning, error), impact style
    // 0 to 2 (light, medium, heavy), selection.
    virtual bool tapticIsSupport() = 0;
    virtual void tapticNotification(int type) = 0;
    virtual void tapticImpact(int style) = 0;
    virtual void tapticSelection() = 0;
};

enum class VibratorCall {
    Vibrate,
    VibratePattern,
    OneShot,
    Waveform,
    Cancel,
    TapticNotification,
    TapticImpact,
    TapticSelection
};

struct VibratorRequest {
    VibratorCall call = VibratorCall::Vibrate;
    std::int64_t milliseconds = 0;      // Vibrate, OneShot
    int amplitude = kDefaultAmplitude;  // OneShot
    std::vector<std::int64_t> timings;  // VibratePattern, Waveform
    std::vector<int> amplitudes;        // Waveform
    int repeat = -1;                    // VibratePattern, Waveform
    int feedback = 0;                   // the taptic type or style
};

class RecordingVibrator final : public Vibrator {
public:
    int sdkLevel = kAmplitudeSdkLevel;
    bool present = true;
    bool amplitudeControl = true;
    bool taptic = false;
    std::vector<VibratorRequest> requests;
    // Times each query was asked: answers a platform would cache should be asked once.
    int sdkQueries = 0;
    int presenceQueries = 0;
    int amplitudeQueries = 0;

    int sdkInt() override;
    bool hasVibrator() override;
    bool hasAmplitudeControl() override;
    void vibrate(std::int64_t milliseconds) override;
    void vibrate(std::span<const std::int64_t> pattern, int repeat) override;
    void vibrateOneShot(std::int64_t milliseconds, int amplitude) override;
    void vibrateWaveform(std::span<const std::int64_t> timings, std::span<const int> amplitudes,
                         int repeat) override;
    void cancel() override;
    bool tapticIsSupport() override { return taptic; }
    void tapticNotification(int type) override;
    void tapticImpact(int style) override;
    void tapticSelection() override;
};

class DesktopVibrator final : public Vibrator {
public:
    // Rumbles game controllers from now on (true) or closes them (false). Off at first, so that
    // runs without a window never open input devices; turn it off before SDL quits (whatever is
    // still open when the program ends is left to it).
    void setRumble(bool on);
    bool rumble() const { return rumble_; }
    // Rumble strength of a one-shot, 0 to 1: the amplitude over kMaxAmplitude, full strength for
    // the default amplitude; out-of-range amplitudes are held to the range.
    static float strengthOf(int amplitude);

    int sdkInt() override { return kAmplitudeSdkLevel; }
    bool hasVibrator() override;
    bool hasAmplitudeControl() override { return true; }
    void vibrate(std::int64_t milliseconds) override;
    void vibrate(std::span<const std::int64_t> pattern, int repeat) override;
    void vibrateOneShot(std::int64_t milliseconds, int amplitude) override;
    void vibrateWaveform(std::span<const std::int64_t> timings, std::span<const int> amplitudes,
                         int repeat) override;
    void cancel() override;
    bool tapticIsSupport() override { return hasVibrator(); }
    void tapticNotification(int type) override;
    void tapticImpact(int style) override;
    void tapticSelection() override;

private:
    // Rumbles for `milliseconds` at `strength` and logs `request` with what became of it.
    void rumbleFor(const std::string& request, std::int64_t milliseconds, float strength);
    _SDL_GameController* controller();

    bool rumble_ = false;
    bool sdlStarted_ = false;
    _SDL_GameController* controller_ = nullptr;
};

// The scene's back end: its `Vibrator` service (not owned), else a desktop one that the scene
// owns, made on first use and kept until the scene's objects are gone (it only logs: no rumble).
Vibrator& vibrator(Scene& scene);

}  // namespace engine
