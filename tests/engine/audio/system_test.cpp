// Audio in a scene: sources and the listener through the AudioSystem on the null device, run
// with fixed frame times so that every result is exact.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_synth.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/audio_types.h"
#include "engine/core/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "tests/engine/audio/audio_test_util.h"
#include "tests/support/alloc_counter.h"

namespace {

using audio_test::constantClip;
using engine::AudioSource;

constexpr float kFrame = 0.02f;  // 960 samples

// Runs a whole scene with a listener on the null device. Tests change component fields, advance
// frames and read the peak of what was mixed.
struct AudioSceneTest : testing::Test {
    engine::AudioSystem audio;  // outlives the scene
    engine::Scene scene;
    engine::AudioListener* listener = nullptr;

    void SetUp() override {
        // Attached before any component is added, so the listener and the sources find the audio
        // system in the scene from the start.
        audio.attach(scene);
        listener = &scene.createObject("Ears").addComponent<engine::AudioListener>();
    }

    AudioSource& source(std::shared_ptr<const engine::AudioClip> clip, std::string group = "SFX") {
        auto& s = scene.createObject("Speaker").addComponent<AudioSource>();
        s.outputGroup = std::move(group);
        // The clip is set once the component is already live, so play on awake has had nothing to
        // start and the source stays silent until a test plays it.
        s.setClip(std::move(clip));
        return s;
    }
    float frames(int count) {
        for (int i = 0; i < count; ++i) scene.frame(kFrame);
        // This is the peak of the last frame alone. Gain changes glide, so tests often run one
        // frame to let the glide finish and check the level on the next.
        return audio.device().lastPeak();
    }
};

TEST_F(AudioSceneTest, ServesTheSystemAndTheMixer) {
    EXPECT_EQ(scene.service<engine::AudioSystem>(), &audio);
    EXPECT_EQ(scene.service<engine::AudioMixer>(), &audio.mixer());
    EXPECT_EQ(audio.device().kind(), engine::AudioDeviceKind::Null);
    EXPECT_EQ(audio.listener(), listener);
}

TEST_F(AudioSceneTest, ClipStopsAfterItsLengthOverPitchUnlessItLoops) {
    struct Case {
        float pitch;
        bool loop;
        int lastPlayingFrame;  // the clip lasts one second: 50 frames at pitch 1
    };
    // The last playing frame is one before 1 / (0.02 * pitch): 25 frames at pitch 2 give 24, and
    // 100 at pitch 0.5 give 99. The looping row runs for eight passes.
    const Case cases[] = {{1, false, 49}, {2, false, 24}, {0.5f, false, 99}, {1, true, 400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pitch) + (c.loop ? " loop" : ""));
        AudioSource& s = source(constantClip(48000));
        s.pitch = c.pitch;
        s.loop = c.loop;
        s.play();
        EXPECT_TRUE(s.isPlaying());  // at once, before any mixing
        frames(c.lastPlayingFrame);
        EXPECT_TRUE(s.isPlaying());
        // The remainder folds a looping source's total time back into its one-second clip; for the
        // other rows it changes nothing.
        EXPECT_NEAR(s.playbackTime(), std::fmod(c.lastPlayingFrame * kFrame * c.pitch, 1.0f),
                    1e-4f);
        frames(1);
        EXPECT_EQ(s.isPlaying(), c.loop);
        scene.destroyImmediate(s.gameObject());
    }
}

TEST_F(AudioSceneTest, ListenerSwitchSilencesEverything) {
    AudioSource& s = source(constantClip(48000, 0.5f));
    s.loop = true;
    s.play();
    EXPECT_NEAR(frames(1), 0.5f, 1e-6f);

    listener->setEnabled(false);
    // The first of the two frames glides down and the second must be fully silent.
    EXPECT_EQ(frames(2), 0.0f);
    EXPECT_TRUE(s.isPlaying());  // sounds go on, unheard
    listener->setEnabled(true);
    frames(1);
    EXPECT_NEAR(frames(1), 0.5f, 1e-6f);

    listener->paused = true;
    frames(1);
    // Taken after one frame with the pause set, so the field has reached the mixer and the
    // position must not move from here on.
    const float heldAt = s.playbackTime();
    EXPECT_EQ(frames(3), 0.0f);
    EXPECT_EQ(s.playbackTime(), heldAt);
    listener->paused = false;
    frames(1);
    EXPECT_GT(s.playbackTime(), heldAt);

    // Deactivating the listener's object has to silence the scene just as disabling the component
    // does.
    listener->gameObject().setActive(false);
    EXPECT_EQ(frames(2), 0.0f);
}

TEST_F(AudioSceneTest, GroupParametersSetThroughTheServiceReachTheirSources) {
    AudioSource& music = source(constantClip(48000, 0.4f), "Music");
    music.loop = true;
    music.play();
    EXPECT_NEAR(frames(1), 0.4f, 1e-6f);
    auto* mixer = scene.service<engine::AudioMixer>();
    mixer->setFloat("MusicVolume", -100);
    frames(1);
    EXPECT_EQ(frames(1), 0.0f);

    AudioSource& sfx = source(constantClip(48000, 0.3f), "SFX");
    sfx.play();
    // No settling frame is needed here: the voice is new and its group was already at full gain.
    // Music is silent, so the peak is the effect alone.
    EXPECT_NEAR(frames(1), 0.3f, 1e-6f);
    mixer->setFloat("MusicVolume", 0);
    mixer->setFloat("MasterVolume", -6);
    frames(1);
    // Both sources sound again, and Master scales their sum: (0.4 + 0.3) * 0.501 = 0.351.
    EXPECT_NEAR(frames(1), 0.7f * 0.501f, 1e-3f);
}

TEST_F(AudioSceneTest, FieldChangesReachTheSoundAtTheEndOfTheFrame) {
    AudioSource& s = source(constantClip(48000, 0.8f));
    s.play();
    frames(1);
    s.volume = 0.5f;
    // The frame that picks up the new volume glides towards it; the one after is level at 0.8 *
    // 0.5 = 0.4.
    frames(1);
    EXPECT_NEAR(frames(1), 0.4f, 1e-6f);
    s.mute = true;
    frames(1);
    EXPECT_EQ(frames(1), 0.0f);
    s.mute = false;
    s.pitch = 2;
    const float before = s.playbackTime();
    frames(1);
    // Pitch does not glide: the first frame after the change already advances the clip by the full
    // 2 * 0.02 = 0.04 s.
    EXPECT_NEAR(s.playbackTime() - before, 2 * kFrame, 1e-5f);
}

TEST_F(AudioSceneTest, OneShotsLayerOverTheClipAndStopWithIt) {
    AudioSource& s = source(constantClip(48000, 0.2f));
    // play() is not called, so the source's own clip stays silent and the peak below is just the
    // one-shot's 0.3. isPlaying() counts one-shots as well as the clip.
    s.playOneShot(constantClip(4800, 0.3f));
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(frames(1), 0.3f, 1e-6f);
    // The one-shot's 4800 samples fill five frames of 960, so six frames in all take it past its
    // end.
    frames(5);
    EXPECT_FALSE(s.isPlaying());  // the one-shot's 0.1 s are over

    s.play();
    s.playOneShot(constantClip(48000, 0.3f), 0.5f);
    // The second argument of playOneShot scales that one sound: 0.3 * 0.5 = 0.15 on top of the
    // clip's 0.2.
    EXPECT_NEAR(frames(1), 0.2f + 0.15f, 1e-6f);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    // Leaves a frame for the stopped voices to fade before silence is required.
    frames(1);
    EXPECT_EQ(frames(1), 0.0f);
}

TEST_F(AudioSceneTest, DisablingOrDestroyingASourceStopsItsSound) {
    AudioSource& a = source(constantClip(48000));
    AudioSource& b = source(constantClip(48000));
    a.play();
    b.play();
    frames(1);
    a.gameObject().setActive(false);
    // Deactivation takes effect at once, without waiting for a frame.
    EXPECT_FALSE(a.isPlaying());
    scene.destroy(b.gameObject());
    // destroy() is deferred, unlike destroyImmediate(), so a frame has to pass before the voice
    // count is checked.
    frames(1);
    EXPECT_EQ(audio.mixer().playingVoices(), 0);
    // Back on, it plays on awake again.
    a.gameObject().setActive(true);
    EXPECT_TRUE(a.isPlaying());
}

TEST_F(AudioSceneTest, SettingAnotherClipStopsTheOldOne) {
    AudioSource& s = source(constantClip(48000));
    s.play();
    s.setClip(constantClip(100));
    // Changing the clip stops playback and does not start the new one; that takes another play().
    EXPECT_FALSE(s.isPlaying());
    s.play();
    frames(1);
    // 100 samples are far less than the 960 in a frame, so the new clip begins and ends within it.
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSceneTest, ProblemsAreReportedOnce) {
    engine::log::Capture capture;
    AudioSource& s = source(constantClip(48000), "Ambience");
    s.loop = true;
    s.play();
    frames(3);
    // Comparing the whole list checks two things: the missing group is reported once over three
    // frames, and no other warning appears.
    EXPECT_EQ(capture.texts(engine::log::Level::Warning),
              std::vector<std::string>{
                  "Audio source: no mixer group named \"Ambience\"; playing through Master"});
    EXPECT_GT(audio.device().lastPeak(), 0.0f);  // through Master

    capture.clear();
    s.setEnabled(false);
    s.play();
    // A second refused play() in the same state must not add another warning.
    s.play();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(capture.texts(engine::log::Level::Warning),
              std::vector<std::string>{"Audio source: cannot play while disabled"});
}

TEST(AudioScene, WithoutAListenerItIsSilentAndSaysSo) {
    engine::AudioSystem audio;
    engine::Scene scene;
    audio.attach(scene);
    engine::log::Capture capture;
    auto& s = scene.createObject("Speaker").addComponent<AudioSource>();
    s.setClip(constantClip(48000));
    s.play();
    for (int i = 0; i < 3; ++i) scene.frame(kFrame);
    EXPECT_EQ(audio.device().lastPeak(), 0.0f);
    // Silence comes from the missing listener, not from the source: its voice keeps running
    // unheard.
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(capture.texts(engine::log::Level::Warning),
              std::vector<std::string>{"Audio: the scene has no audio listener; sound is muted"});
}

TEST(AudioScene, SystemGoingBeforeTheSceneLeavesItsComponentsSafe) {
    // Held by pointer so that it can be destroyed while the scene is still alive, the reverse of
    // the fixture's order.
    auto audio = std::make_unique<engine::AudioSystem>();
    engine::Scene scene;
    audio->attach(scene);
    scene.createObject("Ears").addComponent<engine::AudioListener>();
    auto& s = scene.createObject("Speaker").addComponent<AudioSource>();
    s.setClip(constantClip(48000));
    s.play();
    scene.frame(kFrame);
    // Detaching comes first, so the scene and its components let go of the system before it is
    // destroyed.
    audio->detach(scene);
    audio.reset();
    // The source was playing a moment ago, so its answer must not come from a voice in the
    // destroyed mixer.
    EXPECT_FALSE(s.isPlaying());
    scene.destroyImmediate(s.gameObject());  // its onDisable must not reach the old system
}

TEST(AudioScene, WithoutAnAudioSystemNothingPlays) {
    engine::Scene scene;
    engine::log::Capture capture;
    auto& s = scene.createObject("Speaker").addComponent<AudioSource>();
    s.setClip(constantClip(48000));
    s.play();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(capture.count(engine::log::Level::Warning), 1u);
}

TEST_F(AudioSceneTest, SteadyFramesAllocateNothing) {
    for (int i = 0; i < 8; ++i) {
        AudioSource& s = source(constantClip(48000), i % 2 ? "Music" : "SFX");
        s.loop = true;
        s.volume = 0.1f;
        s.play();
    }
    // Lets allocations needed when voices first start happen before counting begins.
    frames(2);
    testing_support::AllocationScope scope;
    for (int i = 0; i < 50; ++i) {
        // Changes the listener's volume on each frame, so the path that updates gains is measured
        // too, not just a steady mix.
        listener->volume = i % 2 ? 1.0f : 0.5f;
        scene.frame(kFrame);
    }
    EXPECT_EQ(scope.count(), 0u);
}

TEST(AudioData, TemplatesPlayTheirClipOnAwake) {
    // The template names its component by type, so the audio types must be registered before it is
    // loaded.
    engine::registerAudioTypes();
    const auto dir = std::filesystem::temp_directory_path() / "deflect_audio_template_test";
    std::filesystem::create_directories(dir / "audio");
    std::filesystem::create_directories(dir / "templates");
    std::string error;
    ASSERT_TRUE(engine::saveWav(*engine::synthTone("zap", {.duration = 0.1f}),
                                dir / "audio/zap.wav", error));
    std::ofstream(dir / "templates/zap.json") << R"({"name": "Zap", "components": [
        {"type": "AudioSource", "clip": "audio/zap.wav", "outputGroup": "SFX", "pitch": 2}]})";

    // Paths are resolved from this folder. The clip in templates/zap.json is therefore given as
    // audio/zap.wav, not relative to the template.
    engine::Assets assets(dir);
    engine::AudioSystem audio;
    engine::Scene scene(&assets);
    audio.attach(scene);
    scene.createObject("Ears").addComponent<engine::AudioListener>();
    auto tmpl = assets.load<engine::Template>("templates/zap.json");
    ASSERT_TRUE(tmpl);
    auto* s = engine::instantiate(*tmpl, scene).getComponent<AudioSource>();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->clip->name(), "zap");
    // No play() was called: the source starts by itself because its clip was already set when it
    // woke.
    EXPECT_TRUE(s->isPlaying());
    // Two frames cover 0.04 s, which at pitch 2 is 0.08 s of the 0.1 s clip, so it must still be
    // sounding.
    for (int i = 0; i < 2; ++i) scene.frame(kFrame);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_GT(audio.device().lastPeak(), 0.1f);
    scene.frame(kFrame);  // 0.1 s at pitch 2 ends within the third frame
    EXPECT_FALSE(s->isPlaying());
    std::filesystem::remove_all(dir);
}

}  // namespace
