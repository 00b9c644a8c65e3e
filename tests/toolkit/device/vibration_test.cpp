// Haptics: the switch, the throttle window and its log lines, and what each strength asks of
// the platform's vibrator at either side of the amplitude level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/vibrator.h"
#include "toolkit/device/android_vibration_manager.h"
#include "toolkit/device/ios_taptic_manager.h"
#include "toolkit/device/vibration_manager.h"

namespace {

using engine::VibratorCall;
using toolkit::VibrationManager;
using toolkit::VibrationType;
using Level = engine::log::Level;

// Strength rises from SMALL over MEDIUM to BIG, the order by which the throttle decides what
// counts as stronger.
constexpr VibrationType SMALL = VibrationType::SMALL;
constexpr VibrationType MEDIUM = VibrationType::MEDIUM;
constexpr VibrationType BIG = VibrationType::BIG;

// A scene served with a recording vibrator, its game clock set by hand, and the static state as
// at start.
class VibrationTest : public ::testing::Test {
protected:
    // VibrationManager keeps its scene, throttle and switches in statics that survive from test to
    // test, so each test sets them before its first request.
    void SetUp() override {
        scene.setService<engine::Vibrator>(&recorder);
        VibrationManager::SetScene(&scene);
        VibrationManager::ResetThrottle();
        VibrationManager::Enabled = true;
        VibrationManager::LogEnabled = true;
    }
    void TearDown() override {
        // The scene is a member of this fixture and is about to be destroyed, so the static must
        // let go of it first.
        VibrationManager::SetScene(nullptr);
        VibrationManager::ResetThrottle();
        VibrationManager::Enabled = true;
    }
    // Asks for `type` at game time `at`; true when it reached the vibrator.
    bool vibrateAt(float at, VibrationType type) {
        // The clock is written directly and no frame runs, which makes the elapsed time exactly
        // the difference between two calls. Whether a request passed is judged by the recorder
        // growing, not by the log.
        clock.time = at;
        const size_t before = recorder.requests.size();
        VibrationManager::Vibrate(type);
        return recorder.requests.size() > before;
    }

    // Declaration order matters: the recorder outlives the scene that has it as a service, and
    // clock refers into the scene, which must therefore exist first.
    engine::RecordingVibrator recorder;
    engine::Scene scene;
    engine::Time& clock = scene.time();
    engine::log::Capture log;
};

TEST_F(VibrationTest, WithinTheWindowOnlyAStrongerRequestPassesAndRestartsIt) {
    // One request: its game time, its strength and whether it should reach the vibrator.
    struct Step {
        float at;
        VibrationType type;
        bool passes;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // Times in binary fractions, so that the elapsed time is exact.
    const Case cases[] = {
        {"the first request always passes", {{0, SMALL, true}}},
        {"equal inside the window", {{1, SMALL, true}, {1.0625f, SMALL, false}}},
        {"stronger inside the window, then weaker",
         {{1, SMALL, true}, {1.0625f, BIG, true}, {1.125f, MEDIUM, false}}},
        {"the stronger one restarted the window",
         {{1, SMALL, true},
          {1.0625f, MEDIUM, true},
          {1.125f, SMALL, false},
          {1.1875f, SMALL, true}}},
        {"weaker inside the window", {{1, BIG, true}, {1.0625f, SMALL, false}}},
        {"anything once the window has passed", {{1, BIG, true}, {1.25f, SMALL, true}}},
        {"an ignored request does not restart the window",
         {{1, MEDIUM, true}, {1.0625f, SMALL, false}, {1.125f, SMALL, true}}},
    };
    // The window is 0.1 s, so 0.0625 s falls inside and 0.125 s outside. In the restart case SMALL
    // at 1.125 is 0.125 s after the first request but only 0.0625 s after the MEDIUM that passed,
    // and is dropped; at 1.1875 it is 0.125 s after MEDIUM and passes. In the last case the
    // ignored request at 1.0625 does not count, so 1.125 is measured from 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The times start over at 0 or 1 in each case, and a window left from the case before
        // would distort them.
        VibrationManager::ResetThrottle();
        for (const Step& step : c.steps)
            EXPECT_EQ(vibrateAt(step.at, step.type), step.passes) << "at " << step.at;
    }
}

// A game started after another (a new scene's clock from 0) vibrates at once: the last
// vibration's time on the old clock does not hold its first requests back.
TEST_F(VibrationTest, ANewSceneStartsWithoutTheOldClocksWindow) {
    EXPECT_TRUE(vibrateAt(15.0f, BIG));
    engine::Scene newGame;
    newGame.setService<engine::Vibrator>(&recorder);
    // Measured against the old time of 15 the elapsed time would be about -14.97 s, less than any
    // delay, and SMALL is weaker than BIG. The request can pass only because the change of scene
    // drops the old window.
    newGame.time().time = 0.03125f;
    VibrationManager::SetScene(&newGame);
    const size_t before = recorder.requests.size();
    VibrationManager::Vibrate(SMALL);
    EXPECT_EQ(recorder.requests.size(), before + 1);
    // The new scene is local to the test, so the static is pointed back at the fixture's scene
    // before it goes.
    VibrationManager::SetScene(&scene);
}

TEST_F(VibrationTest, TheWindowIsStrictAndMeasuredOnTheGivenClock) {
    // Exactly MinDelay apart: both go through.
    VibrationManager::MinDelay = 0.25f;
    // A request is held back only while the elapsed time is less than MinDelay. 2.25 - 2.0 is
    // exactly 0.25, and equal strength would not get through on its own.
    EXPECT_TRUE(vibrateAt(2.0f, BIG));
    EXPECT_TRUE(vibrateAt(2.25f, BIG));
    // Put back by hand, since neither SetUp nor TearDown touches MinDelay.
    VibrationManager::MinDelay = 0.1f;
    // The 0.1 s of the design, on times that are not exact in binary.
    VibrationManager::ResetThrottle();
    EXPECT_TRUE(vibrateAt(0.2f, BIG));
    // The added millionth keeps the difference of the two rounded floats just above 0.1, so that
    // rounding cannot decide the result.
    EXPECT_TRUE(vibrateAt(0.3f + 1e-6f, BIG));
}

TEST_F(VibrationTest, LogLinesSayWhatHappened) {
    // Four requests, alternately passed and dropped, all 0.0625 s apart. An ignored line names the
    // requested type first and the last one that passed second, then the elapsed time: the fourth
    // is MEDIUM / BIG because BIG went through at 1.125. The space at the end belongs to the text.
    vibrateAt(1, SMALL);
    vibrateAt(1.0625f, SMALL);
    vibrateAt(1.125f, BIG);
    vibrateAt(1.1875f, MEDIUM);
    EXPECT_EQ(
        log.texts(Level::Info),
        (std::vector<std::string>{
            "Vibrate SMALL",
            "Vibration ignored (lower or equal type SMALL / SMALL and delay not done 0.0625) ",
            "Vibrate BIG",
            "Vibration ignored (lower or equal type MEDIUM / BIG and delay not done 0.0625) ",
        }));
    log.clear();
    // Silences both kinds of line: the first request below is dropped and the second passes, still
    // reaching the vibrator. SetUp turns logging on again for the next test.
    VibrationManager::LogEnabled = false;
    vibrateAt(1.1875f, MEDIUM);
    EXPECT_TRUE(vibrateAt(5, SMALL));
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(VibrationTest, SwitchedOffNothingReachesTheVibratorAndEachRequestSaysSo) {
    VibrationManager::Enabled = false;
    EXPECT_FALSE(vibrateAt(1, BIG));
    EXPECT_FALSE(vibrateAt(5, SMALL));
    EXPECT_EQ(log.texts(Level::Info),
              (std::vector<std::string>{"Vibration disabled", "Vibration disabled"}));
    // Nor did the dropped requests start a window.
    VibrationManager::Enabled = true;
    // This comes 0.0625 s after the SMALL dropped at time 5 and is no stronger, so it would be
    // held back if that request had been recorded as the last one.
    EXPECT_TRUE(vibrateAt(5.0625f, SMALL));
}

TEST_F(VibrationTest, EachStrengthHasItsLengthAndAmplitude) {
    // What a strength turns into. An amplitude of -1 asks for the device's default instead of a
    // set level.
    struct Case {
        VibrationType type;
        std::int64_t milliseconds;
        int amplitude;
    };
    // The last row is a value outside the named strengths: it is neither refused nor mapped to
    // another, but goes through as a one-shot of 0 ms, and its name is its number.
    const Case cases[] = {{SMALL, 25, 64},
                          {MEDIUM, 100, 128},
                          {BIG, 300, -1},
                          {static_cast<VibrationType>(3), 0, -1}};
    float at = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(toolkit::VibrationTypeName(c.type));
        recorder.requests.clear();
        // The strengths rise from row to row, but clearing the throttle and moving the clock by 10
        // s keeps every row independent of that order.
        VibrationManager::ResetThrottle();
        ASSERT_TRUE(vibrateAt(at += 10, c.type));
        ASSERT_EQ(recorder.requests.size(), 1u);
        EXPECT_EQ(recorder.requests[0].call, VibratorCall::OneShot);
        EXPECT_EQ(recorder.requests[0].milliseconds, c.milliseconds);
        EXPECT_EQ(recorder.requests[0].amplitude, c.amplitude);
    }
    EXPECT_EQ(toolkit::VibrationTypeName(static_cast<VibrationType>(3)), "3");
    EXPECT_TRUE(log.contains(Level::Info, "Vibrate 3"));
}

TEST_F(VibrationTest, BelowTheAmplitudeLevelThePlainVibrationIsUsed) {
    // 26 is the Android level that introduced one-shot effects with an amplitude; 25 and 26 sit on
    // either side of it, and 33 shows that later levels behave like 26.
    for (int level : {25, 26, 33}) {
        SCOPED_TRACE(level);
        engine::RecordingVibrator phone;
        // The level is set before anything asks for it, because the manager remembers the first
        // answer of a back end.
        phone.sdkLevel = level;
        engine::Scene game;
        game.setService<engine::Vibrator>(&phone);
        VibrationManager::SetScene(&game);
        game.time().time = 1;
        // Each pass asks for BIG at time 1, so the second and third pass get through only because
        // SetScene does away with the window of the previous scene.
        VibrationManager::Vibrate(BIG);
        ASSERT_EQ(phone.requests.size(), 1u);
        const engine::VibratorRequest& r = phone.requests[0];
        EXPECT_EQ(r.call, level < 26 ? VibratorCall::Vibrate : VibratorCall::OneShot);
        EXPECT_EQ(r.milliseconds, 300);
        EXPECT_EQ(r.amplitude, -1);
        EXPECT_EQ(toolkit::AndroidVibrationManager::getSDKInt(), level);
        EXPECT_EQ(toolkit::AndroidVibrationManager::HasAmplituideControl(), level >= 26);
        // The local scene and phone end with this pass, so the static is moved off them first.
        VibrationManager::SetScene(&scene);
    }
}

TEST_F(VibrationTest, ThePlatformIsAskedOnceForWhatItCannotChange) {
    // The level, the presence and the amplitude control are each queried once and then remembered.
    // The one-shot is part of the loop because it depends on such facts too and must not cause
    // queries of its own.
    for (int i = 0; i < 3; ++i) {
        toolkit::AndroidVibrationManager::getSDKInt();
        toolkit::AndroidVibrationManager::HasVibrator();
        toolkit::AndroidVibrationManager::HasAmplituideControl();
        toolkit::AndroidVibrationManager::CreateOneShot(10);
    }
    EXPECT_EQ(recorder.sdkQueries, 1);
    EXPECT_EQ(recorder.presenceQueries, 1);
    EXPECT_EQ(recorder.amplitudeQueries, 1);
    EXPECT_TRUE(toolkit::AndroidVibrationManager::IsSupport());
    // Another back end of the scene, or another scene, is asked again.
    engine::RecordingVibrator other;
    other.present = false;
    // What was remembered belongs to a pair of scene and back end. Replacing the service in the
    // same scene asks again, and so does the same back end in a new scene, which brings its count
    // to 2.
    scene.setService<engine::Vibrator>(&other);
    EXPECT_FALSE(toolkit::AndroidVibrationManager::HasVibrator());
    EXPECT_EQ(other.presenceQueries, 1);
    engine::Scene next;
    next.setService<engine::Vibrator>(&other);
    VibrationManager::SetScene(&next);
    EXPECT_FALSE(toolkit::AndroidVibrationManager::HasVibrator());
    EXPECT_EQ(other.presenceQueries, 2);
    // The fixture's scene comes back first and then its recorder, since both replacements are
    // local to this test.
    VibrationManager::SetScene(&scene);
    scene.setService<engine::Vibrator>(&recorder);
}

TEST_F(VibrationTest, WaveformsAndCancelReachTheVibratorAsAsked) {
    const std::int64_t timings[] = {0, 40, 60, 80};
    const std::int32_t amplitudes[] = {0, 200, 0, 90};
    // Amplitudes pair up with the timings one to one, 0 marking a pause. The last argument is the
    // index in the timings to repeat from, and -1 plays the pattern once.
    toolkit::AndroidVibrationManager::CreateWaveform(timings, amplitudes, -1);
    // Without amplitudes the list arrives empty instead of filled with a default, while a one-shot
    // without one arrives with kDefaultAmplitude.
    toolkit::AndroidVibrationManager::CreateWaveform(timings, 2);
    toolkit::AndroidVibrationManager::CreateOneShot(50);
    toolkit::AndroidVibrationManager::Cancel();
    ASSERT_EQ(recorder.requests.size(), 4u);
    EXPECT_EQ(recorder.requests[0].call, VibratorCall::Waveform);
    EXPECT_EQ(recorder.requests[0].timings, (std::vector<std::int64_t>{0, 40, 60, 80}));
    EXPECT_EQ(recorder.requests[0].amplitudes, (std::vector<int>{0, 200, 0, 90}));
    EXPECT_EQ(recorder.requests[1].amplitudes, std::vector<int>{});
    EXPECT_EQ(recorder.requests[1].repeat, 2);
    EXPECT_EQ(recorder.requests[2].amplitude, engine::kDefaultAmplitude);
    EXPECT_EQ(recorder.requests[3].call, VibratorCall::Cancel);

    engine::RecordingVibrator old;
    // Below level 26 there are no waveform effects, so the same call falls back to the older
    // pattern vibration, and the repeat index is carried over.
    old.sdkLevel = 21;
    scene.setService<engine::Vibrator>(&old);
    toolkit::AndroidVibrationManager::CreateWaveform(timings, amplitudes, 0);
    ASSERT_EQ(old.requests.size(), 1u);
    EXPECT_EQ(old.requests[0].call, VibratorCall::VibratePattern);
    EXPECT_EQ(old.requests[0].repeat, 0);
    scene.setService<engine::Vibrator>(&recorder);
}

TEST_F(VibrationTest, TheIphoneFeedbackGoesToTheVibrator) {
    recorder.taptic = true;
    EXPECT_TRUE(toolkit::IosTapticManager::IsSupport());
    toolkit::IosTapticManager::Impact(toolkit::ImpactFeedback::Heavy);
    toolkit::IosTapticManager::Notification(toolkit::NotificationFeedback::Warning);
    toolkit::IosTapticManager::Selection();
    ASSERT_EQ(recorder.requests.size(), 3u);
    // The feedback kind travels as the number of its enumerator, so Heavy arrives as 2 and Warning
    // as 1; reordering either enum would change what the platform is asked for.
    EXPECT_EQ(recorder.requests[0].call, VibratorCall::TapticImpact);
    EXPECT_EQ(recorder.requests[0].feedback, 2);
    EXPECT_EQ(recorder.requests[1].call, VibratorCall::TapticNotification);
    EXPECT_EQ(recorder.requests[1].feedback, 1);
    EXPECT_EQ(recorder.requests[2].call, VibratorCall::TapticSelection);
}

// The scene holding a VibrationManager lends its game clock and its vibrator while it lives.
TEST_F(VibrationTest, AManagerInTheSceneLendsItsGameClockAndItsVibrator) {
    // Lets go of the fixture's scene, so that the manager component alone decides which scene is
    // served.
    VibrationManager::SetScene(nullptr);
    engine::RecordingVibrator phone;
    // Like vibrateAt, but it watches this phone's recorder and leaves the clock alone, since time
    // here advances through the frames of the scene.
    const auto passes = [&](VibrationType type) {
        const size_t before = phone.requests.size();
        VibrationManager::Vibrate(type);
        return phone.requests.size() > before;
    };
    {
        engine::Scene game;
        game.setService<engine::Vibrator>(&phone);
        // Adding the component is enough to make its scene the current one; the check below runs
        // before any frame.
        game.createObject("Haptics").addComponent<VibrationManager>();
        EXPECT_EQ(VibrationManager::CurrentScene(), &game);
        game.frame(0.5f);
        ASSERT_TRUE(passes(SMALL));
        game.frame(0.05f);
        EXPECT_FALSE(passes(SMALL));  // 0.05 s of the scene's game time later
        // The window runs on scaled time. Unscaled, 0.05 + 0.06 = 0.11 s would already be past it
        // after the next frame, but at half speed only 0.08 s have gone by; the frame after adds
        // 0.025 s and ends it.
        game.time().timeScale = 0.5f;
        game.frame(0.06f);  // 0.03 s more of game time: 0.08 s, still inside the window
        EXPECT_FALSE(passes(SMALL));
        game.frame(0.05f);  // 0.105 s
        EXPECT_TRUE(passes(SMALL));
        EXPECT_TRUE(recorder.requests.empty()) << "the fixture's scene is not served now";
    }
    // The scene went: neither its clock nor its vibrator is reached any more; the requests
    // have a back end of their own that logs them.
    EXPECT_EQ(VibrationManager::CurrentScene(), nullptr);
    // Drops the lines of the requests made while the scene lived, so that the checks below can
    // only match the new one.
    log.clear();
    VibrationManager::Vibrate(BIG);
    // Still the two SMALL requests that passed; BIG went to the fallback back end, which the log
    // lines below confirm.
    EXPECT_EQ(phone.requests.size(), 2u);
    EXPECT_TRUE(log.contains(Level::Info, "Vibrator: one-shot of 300 ms at the default amplitude"));
    EXPECT_TRUE(log.contains(Level::Info, "Vibrate BIG"));
}

// Two scenes alive at once each reach their own back end; a scene built without one has a
// desktop one of its own.
TEST(SceneVibrator, EachSceneReachesItsOwnBackEnd) {
    // Both recorders are declared ahead of the scenes that use them, so they are destroyed after
    // them.
    engine::RecordingVibrator first;
    engine::RecordingVibrator second;
    engine::Scene a;
    engine::Scene b;
    engine::Scene bare;
    a.setService<engine::Vibrator>(&first);
    b.setService<engine::Vibrator>(&second);
    EXPECT_EQ(&engine::vibrator(a), &first);
    EXPECT_EQ(&engine::vibrator(b), &second);
    engine::Vibrator& own = engine::vibrator(bare);
    // A scene without the service gets a DesktopVibrator when first asked. Later calls return that
    // same object, and another bare scene gets a different one.
    EXPECT_NE(dynamic_cast<engine::DesktopVibrator*>(&own), nullptr);
    EXPECT_EQ(&engine::vibrator(bare), &own) << "made once, kept by the scene";
    engine::Scene otherBare;
    EXPECT_NE(&engine::vibrator(otherBare), &own);

    VibrationManager::ResetThrottle();
    a.createObject("Haptics").addComponent<VibrationManager>();
    toolkit::AndroidVibrationManager::CreateOneShot(20, 5);
    b.createObject("Haptics").addComponent<VibrationManager>();  // the newer one is served
    // These calls go straight to the back end of the current scene without passing the throttle,
    // so two in a row on an unmoved clock both arrive.
    toolkit::AndroidVibrationManager::CreateOneShot(30, 6);
    toolkit::IosTapticManager::Selection();
    ASSERT_EQ(first.requests.size(), 1u);
    EXPECT_EQ(first.requests[0].milliseconds, 20);
    ASSERT_EQ(second.requests.size(), 2u);
    EXPECT_EQ(second.requests[0].milliseconds, 30);
    EXPECT_EQ(second.requests[1].call, VibratorCall::TapticSelection);

    engine::log::Capture log;
    // Reaches the bare scene's own vibrator although another scene is the current one:
    // engine::vibrator depends on the scene it is given, not on VibrationManager.
    engine::vibrator(bare).vibrate(120);
    EXPECT_EQ(log.texts(Level::Info), std::vector<std::string>{"Vibrator: 120 ms"});
    // The scenes are local, so the static is left empty for whatever test runs next.
    VibrationManager::SetScene(nullptr);
}

}  // namespace
