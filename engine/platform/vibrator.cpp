/*
 * Turns vibration requests either into records or into log lines with an optional controller
 * rumble. In the desktop back end the requests all end in rumbleFor, which reduces them to one
 * length and one strength, then logs the outcome. Controllers are opened lazily: controller()
 * starts SDL's subsystem and picks a pad when one is first needed, and setRumble(false) undoes
 * both. The recording back end touches no device and appends each request to a list.
 * vibrator(scene) chooses the installed service first and the scene's own desktop back end
 * otherwise.
 */
#include "engine/platform/vibrator.h"

#include <SDL.h>

#include <algorithm>
#include <numeric>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/browser_page.h"

namespace engine {
namespace {

// A scene's own back end, for scenes built without one.
struct SceneVibrator {
    // Its rumble starts switched off, so requests are only logged unless setRumble(true) is called
    // on it.
    DesktopVibrator backEnd;
};

// Negative timings count as zero, so {100, -5, 200} adds up to 300. The 64-bit start value keeps
// the sum from being taken in int.
std::int64_t totalOf(std::span<const std::int64_t> timings) {
    return std::accumulate(
        timings.begin(), timings.end(), std::int64_t{0},
        [](std::int64_t sum, std::int64_t t) { return sum + std::max<std::int64_t>(t, 0); });
}

std::string amplitudeText(int amplitude) {
    return amplitude == kDefaultAmplitude ? "the default amplitude"
                                          : "amplitude " + std::to_string(amplitude);
}

// The iPhone's feedback felt on a controller: lengths and strengths by type or style.
struct Feel {
    std::int64_t milliseconds;
    float strength;
};
// Indexed by style through feelOf, so the order of the entries matters: style 1 is 25 ms at 0.65.
constexpr Feel kImpactFeel[] = {{15, 0.35f}, {25, 0.65f}, {40, 1.0f}};
constexpr Feel kNotificationFeel[] = {{40, 0.5f}, {60, 0.75f}, {90, 1.0f}};
constexpr Feel kSelectionFeel = {10, 0.25f};

// Holds the index to the table, so an unknown type or style takes the nearest entry: impact style
// 7 becomes 2, which is 40 ms at full strength. The table must not be empty.
Feel feelOf(std::span<const Feel> feels, int index) {
    return feels[size_t(std::clamp(index, 0, int(feels.size()) - 1))];
}

}  // namespace

Vibrator& vibrator(Scene& scene) {
    if (Vibrator* installed = scene.service<Vibrator>()) return *installed;
    return scene.local<SceneVibrator>().backEnd;
}

// ---- RecordingVibrator

int RecordingVibrator::sdkInt() {
    ++sdkQueries;
    return sdkLevel;
}

bool RecordingVibrator::hasVibrator() {
    ++presenceQueries;
    return present;
}

bool RecordingVibrator::hasAmplitudeControl() {
    ++amplitudeQueries;
    return amplitudeControl;
}

// Fields not named here keep the defaults of VibratorRequest, so amplitude reads kDefaultAmplitude
// and repeat reads -1.
void RecordingVibrator::vibrate(std::int64_t milliseconds) {
    requests.push_back({.call = VibratorCall::Vibrate, .milliseconds = milliseconds});
}

void RecordingVibrator::vibrate(std::span<const std::int64_t> pattern, int repeat) {
    requests.push_back({.call = VibratorCall::VibratePattern,
                        .timings = {pattern.begin(), pattern.end()},
                        .repeat = repeat});
}

void RecordingVibrator::vibrateOneShot(std::int64_t milliseconds, int amplitude) {
    requests.push_back(
        {.call = VibratorCall::OneShot, .milliseconds = milliseconds, .amplitude = amplitude});
}

void RecordingVibrator::vibrateWaveform(std::span<const std::int64_t> timings,
                                        std::span<const int> amplitudes, int repeat) {
    requests.push_back({.call = VibratorCall::Waveform,
                        .timings = {timings.begin(), timings.end()},
                        .amplitudes = {amplitudes.begin(), amplitudes.end()},
                        .repeat = repeat});
}

void RecordingVibrator::cancel() {
    requests.push_back({.call = VibratorCall::Cancel});
}

void RecordingVibrator::tapticNotification(int type) {
    requests.push_back({.call = VibratorCall::TapticNotification, .feedback = type});
}

void RecordingVibrator::tapticImpact(int style) {
    requests.push_back({.call = VibratorCall::TapticImpact, .feedback = style});
}

void RecordingVibrator::tapticSelection() {
    requests.push_back({.call = VibratorCall::TapticSelection});
}

// ---- DesktopVibrator

void DesktopVibrator::setRumble(bool on) {
    rumble_ = on;
    if (on) return;
    if (controller_) SDL_GameControllerClose(controller_);
    controller_ = nullptr;
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    sdlStarted_ = false;
}

// The default is tested first because -1 would otherwise be clamped to 1, the weakest strength. An
// amplitude of 51 gives 0.2; 0 gives 1/255 rather than silence, which is why vibrateWaveform skips
// zeros itself.
float DesktopVibrator::strengthOf(int amplitude) {
    if (amplitude == kDefaultAmplitude) return 1.0f;
    return float(std::clamp(amplitude, 1, kMaxAmplitude)) / float(kMaxAmplitude);
}

// Returns the pad in use, or null when rumble is off or none fits. A pad that is still attached is
// kept; otherwise the devices are scanned again on each call, so one plugged in later is found.
SDL_GameController* DesktopVibrator::controller() {
    if (!rumble_) return nullptr;
    if (!sdlStarted_) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            log::info(std::string("Vibrator: no game controllers (") + SDL_GetError() +
                      "); vibrations are only logged");
            // Switching rumble off here means the failure is logged once and not retried on every
            // request, until setRumble(true) is called again.
            rumble_ = false;
            return nullptr;
        }
        sdlStarted_ = true;
    }
    // A handle to an unplugged pad stays open until it is closed, so it is given up before looking
    // for another.
    if (controller_ && !SDL_GameControllerGetAttached(controller_)) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
    }
    // The loop ends as soon as controller_ is set. A candidate that opens but cannot rumble is
    // closed at once, so at most one pad stays open.
    for (int i = 0; !controller_ && i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* candidate = SDL_GameControllerOpen(i);
        if (candidate && SDL_GameControllerHasRumble(candidate)) {
            controller_ = candidate;
        } else if (candidate) {
            SDL_GameControllerClose(candidate);
        }
    }
    return controller_;
}

// Outside a browser this question can itself start SDL's controller subsystem and open a pad;
// tapticIsSupport() asks it too.
bool DesktopVibrator::hasVibrator() {
#ifdef __EMSCRIPTEN__
    return rumble_ && browserCanVibrate();
#else
    return controller() != nullptr;
#endif
}

void DesktopVibrator::rumbleFor(const std::string& request, std::int64_t milliseconds,
                                float strength) {
    std::string line = "Vibrator: " + request;
#ifdef __EMSCRIPTEN__
    // A page vibrates the phone itself, at one strength; it rumbles no game controllers.
    (void)strength;
    if (rumble_)
        line += browserVibrate(milliseconds) ? "; vibrating" : "; the browser does not vibrate";
    log::info(line);
    return;
#endif
    if (rumble_) {
        SDL_GameController* pad = controller();
        if (!pad) {
            line += "; no game controller to rumble";
        } else {
            // Maps 0 to 1 onto SDL's 16-bit motor range, dropping the fraction: 0.25 gives 16383.
            // Clamping first keeps the conversion to Uint16 within range.
            const auto motor = Uint16(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
            // SDL takes an unsigned 32-bit length, so a negative one becomes 0 instead of wrapping
            // to a huge value.
            const auto duration = Uint32(std::clamp<std::int64_t>(milliseconds, 0, 0xFFFFFFFF));
            if (SDL_GameControllerRumble(pad, motor, motor, duration) == 0) {
                // SDL may have no name for the pad, and a null pointer must not reach std::string.
                const char* name = SDL_GameControllerName(pad);
                line += std::string("; rumbling ") + (name ? name : "a game controller");
            } else {
                line += std::string("; the game controller refused: ") + SDL_GetError();
            }
        }
    }
    log::info(line);
}

void DesktopVibrator::vibrate(std::int64_t milliseconds) {
    rumbleFor(std::to_string(milliseconds) + " ms", milliseconds, 1.0f);
}

// `repeat` is only logged: the rumble is played once whatever its value.
void DesktopVibrator::vibrate(std::span<const std::int64_t> pattern, int repeat) {
    // A controller rumbles at one strength for one length: the pattern is felt as one rumble
    // over its whole time.
    const std::int64_t total = totalOf(pattern);
    rumbleFor("pattern of " + std::to_string(pattern.size()) + " timings over " +
                  std::to_string(total) + " ms, repeat " + std::to_string(repeat),
              total, 1.0f);
}

void DesktopVibrator::vibrateOneShot(std::int64_t milliseconds, int amplitude) {
    rumbleFor("one-shot of " + std::to_string(milliseconds) + " ms at " + amplitudeText(amplitude),
              milliseconds, strengthOf(amplitude));
}

void DesktopVibrator::vibrateWaveform(std::span<const std::int64_t> timings,
                                      std::span<const int> amplitudes, int repeat) {
    // Without amplitudes every "on" timing is at the default, hence full strength. Otherwise the
    // strongest non-zero amplitude wins: {0, 51, 0, 102} gives 0.4, and all zeros leave 0.
    float strength = amplitudes.empty() ? 1.0f : 0.0f;
    for (int amplitude : amplitudes)
        if (amplitude != 0) strength = std::max(strength, strengthOf(amplitude));
    const std::int64_t total = totalOf(timings);
    rumbleFor("waveform of " + std::to_string(timings.size()) + " timings over " +
                  std::to_string(total) + " ms, repeat " + std::to_string(repeat),
              total, strength);
}

// In SDL a new rumble replaces the one before, so strength 0 stops whatever is playing. With
// rumble off, only the line is logged.
void DesktopVibrator::cancel() {
    rumbleFor("cancel", 0, 0.0f);
}

void DesktopVibrator::tapticNotification(int type) {
    const Feel feel = feelOf(kNotificationFeel, type);
    rumbleFor("notification " + std::to_string(type), feel.milliseconds, feel.strength);
}

void DesktopVibrator::tapticImpact(int style) {
    const Feel feel = feelOf(kImpactFeel, style);
    rumbleFor("impact " + std::to_string(style), feel.milliseconds, feel.strength);
}

void DesktopVibrator::tapticSelection() {
    rumbleFor("selection", kSelectionFeel.milliseconds, kSelectionFeel.strength);
}

}  // namespace engine
