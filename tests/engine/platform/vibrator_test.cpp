// The vibrator service: the desktop back end's log line for every request and its rumble
// strengths, and choosing the back end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/vibrator.h"

namespace {

using engine::DesktopVibrator;
using Level = engine::log::Level;

TEST(DesktopVibrator, EveryRequestIsOneDebugLine) {
    DesktopVibrator desktop;  // no rumble: a run without a window opens no input device
    engine::log::Capture log;
    // The log gives the sum of the timings: 0 + 40 + 60 + 80 = 180 ms. The amplitudes pair up with
    // them one to one but are not printed.
    const std::int64_t timings[] = {0, 40, 60, 80};
    const int amplitudes[] = {0, 200, 0, 90};
    desktop.vibrateOneShot(25, 64);
    desktop.vibrateOneShot(300, engine::kDefaultAmplitude);
    desktop.vibrate(120);
    desktop.vibrate(timings, -1);
    desktop.vibrateWaveform(timings, amplitudes, 1);
    desktop.tapticImpact(2);
    desktop.cancel();
    // Compares the whole list, so an extra line, a missing one or a changed order fails too.
    EXPECT_EQ(log.texts(Level::Info), (std::vector<std::string>{
                                          "Vibrator: one-shot of 25 ms at amplitude 64",
                                          "Vibrator: one-shot of 300 ms at the default amplitude",
                                          "Vibrator: 120 ms",
                                          "Vibrator: pattern of 4 timings over 180 ms, repeat -1",
                                          "Vibrator: waveform of 4 timings over 180 ms, repeat 1",
                                          "Vibrator: impact 2",
                                          "Vibrator: cancel",
                                      }));
    EXPECT_EQ(desktop.sdkInt(), engine::kAmplitudeSdkLevel);
    EXPECT_FALSE(desktop.hasVibrator());  // nothing to rumble without controllers
    EXPECT_FALSE(desktop.tapticIsSupport());
}

// The strength is the amplitude divided by 255, after limiting it to 1 to 255: 900 gives 1.0,
// while 0 and -7 give 1/255. The exception is -1, which means full strength and so must be handled
// before the limit is applied.
TEST(DesktopVibrator, StrengthFollowsTheAmplitude) {
    struct Case {
        int amplitude;
        float strength;
    };
    const Case cases[] = {{255, 1.0f}, {128, 128 / 255.0f}, {64, 64 / 255.0f}, {1, 1 / 255.0f},
                          {-1, 1.0f},  {0, 1 / 255.0f},     {900, 1.0f},       {-7, 1 / 255.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(DesktopVibrator::strengthOf(c.amplitude), c.strength) << c.amplitude;
}

TEST(Vibrator, TheScenesBackEndCanBeReplacedAndGivenBack) {
    engine::Scene scene;
    // Kept to compare addresses at the end, which shows that the scene holds on to its own back
    // end while another is installed.
    engine::Vibrator& own = engine::vibrator(scene);
    EXPECT_NE(dynamic_cast<DesktopVibrator*>(&own), nullptr);
    engine::RecordingVibrator recorder;
    scene.setService<engine::Vibrator>(&recorder);
    engine::vibrator(scene).vibrateOneShot(40, 9);
    // Stops the test before requests[0] is read from an empty list.
    ASSERT_EQ(recorder.requests.size(), 1u);
    EXPECT_EQ(recorder.requests[0].call, engine::VibratorCall::OneShot);
    EXPECT_EQ(recorder.requests[0].milliseconds, 40);
    EXPECT_EQ(recorder.requests[0].amplitude, 9);
    // Null brings back the scene's own back end. It also drops the pointer to the recorder, which
    // is destroyed before the scene.
    scene.setService<engine::Vibrator>(nullptr);
    EXPECT_EQ(&engine::vibrator(scene), &own);
}

}  // namespace

namespace {

// SDL's game controllers, as a window run uses them; this machine may have none, or no way to
// look for them, and the line says which.
TEST(DesktopVibrator, WithRumbleEachLineSaysWhatBecameOfIt) {
    DesktopVibrator desktop;
    engine::log::Capture log;
    // May log a line of its own when controllers cannot be looked for, so one or two lines are
    // accepted below.
    desktop.setRumble(true);
    desktop.vibrateOneShot(25, 64);
    // Must not log anything, since the request's line is expected to be the last one.
    desktop.setRumble(false);
    const std::vector<std::string> lines = log.texts(Level::Info);
    // Calling back() on an empty vector is undefined, so the test has to stop here if nothing was
    // logged.
    ASSERT_FALSE(lines.empty());
    const std::string& last = lines.back();
    // Only the start is fixed; the ending depends on the controllers found.
    EXPECT_EQ(last.rfind("Vibrator: one-shot of 25 ms at amplitude 64", 0), 0u) << last;
    const bool said =
        last.find("; no game controller to rumble") != std::string::npos ||
        last.find("; rumbling ") != std::string::npos ||
        (lines.size() == 2 && lines[0].rfind("Vibrator: no game controllers", 0) == 0);
    EXPECT_TRUE(said) << last;
    EXPECT_FALSE(desktop.rumble());
}

}  // namespace
