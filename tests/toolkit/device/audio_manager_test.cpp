// The sound switches through the mixer's exposed parameters in decibels, and music played and
// cross-faded over game time.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "tests/toolkit/device/audio_test_scene.h"
#include "toolkit/device/audio_manager.h"

namespace {

using device_test::AudioScene;
using device_test::steadyClip;
using engine::AudioSource;
using toolkit::AudioManager;

// The AudioScene base is built before the members below, which need its scene and listener. The
// members are built in the order written, so the manager is awake before the two music sources
// exist.
struct AudioManagerTest : ::testing::Test, AudioScene {
    AudioManager& manager = makeManager();
    AudioSource& a = source("A", steadyClip("a", 10));
    AudioSource& b = source("B", steadyClip("b", 10));

    AudioManager& makeManager() {
        engine::GameObject& object = scene.createObject("Audio");
        // Kept inactive while the fields are filled, so the manager already has its listener and
        // parameter names when it wakes.
        object.setActive(false);
        AudioManager& m = object.addComponent<AudioManager>();
        m.listener = listener;
        m.sfxVolumeParamName = "SFXVolume";
        m.musicVolumeParamName = "MusicVolume";
        object.setActive(true);
        return m;
    }
};

TEST_F(AudioManagerTest, GroupSwitchesSetTheirOwnParameterToZeroOrMinusOneHundredDecibels) {
    manager.SetSFXEnabled(false);
    EXPECT_EQ(decibels("SFXVolume"), -100.0f);
    EXPECT_EQ(decibels("MusicVolume"), 0.0f);
    // By the usual formula -100 dB is a gain of 0.00001, but the mixer gives exactly 0, so a
    // switched-off group adds nothing at all.
    EXPECT_EQ(audio.mixer().groupGain(audio.mixer().findGroup("SFX")), 0.0f);
    manager.SetMusicEnabled(false);
    EXPECT_EQ(decibels("MusicVolume"), -100.0f);
    manager.SetSFXEnabled(true);
    EXPECT_EQ(decibels("SFXVolume"), 0.0f);
    EXPECT_EQ(decibels("MusicVolume"), -100.0f);
    EXPECT_EQ(audio.mixer().groupGain(audio.mixer().findGroup("SFX")), 1.0f);
    EXPECT_EQ(decibels("MasterVolume"), 0.0f);  // the whole sound is the listener's

    // The arguments are master, effects and music, in that order. Effects stay at 0 dB with the
    // master off, because the master switch acts on the listener and not on a mixer parameter.
    manager.Setup(false, true, false);
    EXPECT_FALSE(listener->enabled());
    EXPECT_EQ(decibels("SFXVolume"), 0.0f);
    EXPECT_EQ(decibels("MusicVolume"), -100.0f);
    manager.SetMasterEnabled(true);
    EXPECT_TRUE(listener->enabled());
}

TEST_F(AudioManagerTest, SwitchedOffMusicIsSilentWhileEffectsStillSound) {
    // A quarter level beside the music's half level makes the peak tell which groups are heard:
    // 0.5 + 0.25 = 0.75 with both, 0.25 with effects alone.
    AudioSource& effect = source("Effect", steadyClip("e", 10, 0.25f), "SFX");
    a.play();
    effect.play();
    frames(2);
    EXPECT_NEAR(audio.device().lastPeak(), 0.75f, 1e-4f);
    manager.SetMusicEnabled(false);
    frames(2);  // the first block ramps down
    EXPECT_NEAR(audio.device().lastPeak(), 0.25f, 1e-4f);
    manager.SetMasterEnabled(false);
    frames(2);
    EXPECT_EQ(audio.device().lastPeak(), 0.0f);
    EXPECT_TRUE(a.isPlaying());  // silent, not stopped
}

TEST_F(AudioManagerTest, WithoutAListenerTheMasterSwitchDoesNothing) {
    // Clears only the manager's reference. The fixture's pointer still reaches the listener in the
    // scene, which shows that the manager does not go looking for one.
    manager.listener.reset();
    manager.SetMasterEnabled(false);
    EXPECT_TRUE(listener->enabled());
}

TEST_F(AudioManagerTest, AOneSecondCrossFadeMovesBothVolumesOverGameTime) {
    manager.PlayMusic(a);
    frames(1);
    // The fade takes its first step inside this call, and the new source becomes current at once,
    // not when the fade ends.
    manager.CrossFadeMusic(&b, 1.0f);
    // The first step, before any frame: old at full volume, new silent and started.
    EXPECT_EQ(a.volume, 1.0f);
    EXPECT_EQ(b.volume, 0.0f);
    EXPECT_TRUE(b.isPlaying());
    EXPECT_EQ(manager.currentMusicSource.get(), &b);
    EXPECT_TRUE(manager.IsCrossFading());
    // 30 frames of 1/60 s are half of the one-second fade, so the old source is at 1 - 0.5 and the
    // new one at 0.5.
    frames(30);
    EXPECT_NEAR(a.volume, 0.5f, 1e-4f);
    EXPECT_NEAR(b.volume, 0.5f, 1e-4f);
    EXPECT_NEAR(a.volume + b.volume, 1.0f, 1e-6f);
    // About a second later (the frame times add up to just under or at one second).
    int more = 0;
    // The limit of 40 keeps the test from hanging if the fade never stops its old source.
    while (a.isPlaying() && more < 40) {
        frames(1);
        ++more;
    }
    EXPECT_GE(30 + more, 60);
    EXPECT_LE(30 + more, 61);
    EXPECT_FALSE(manager.crossFadeCoroutine);
    // The new one keeps the last fraction it was given, just under full volume.
    EXPECT_GE(b.volume, 59.0f / 60.0f - 1e-4f);
    EXPECT_LT(b.volume, 1.0f);
    EXPECT_TRUE(b.isPlaying());
    frames(2);
    EXPECT_FALSE(manager.IsCrossFading());
}

TEST_F(AudioManagerTest, TheCrossFadeFollowsScaledTime) {
    manager.PlayMusic(a);
    manager.CrossFadeMusic(&b, 1.0f);
    // At half speed 60 frames give 0.5 s of game time, so the fade is half done. At scale 0 no
    // game time passes and the volumes hold.
    scene.time().timeScale = 0.5f;
    frames(60);
    EXPECT_NEAR(b.volume, 0.5f, 1e-4f);
    scene.time().timeScale = 0;
    frames(30);
    EXPECT_NEAR(b.volume, 0.5f, 1e-4f);
    EXPECT_TRUE(a.isPlaying());
}

TEST_F(AudioManagerTest, CrossFadesFromNothingAndToNothing) {
    // With no current music there is no old source to lower, and the new one still rises: 15
    // frames are 0.25 s of 0.5 s, giving 0.5.
    manager.CrossFadeMusic(&a, 0.5f);
    frames(15);
    EXPECT_NEAR(a.volume, 0.5f, 1e-4f);
    frames(20);
    EXPECT_EQ(manager.currentMusicSource.get(), &a);
    manager.CrossFadeMusic(nullptr, 0.5f);
    // Current is already empty while the old source is still fading; it is stopped later, by the
    // fade itself.
    EXPECT_FALSE(manager.currentMusicSource);
    frames(15);
    EXPECT_NEAR(a.volume, 0.5f, 1e-4f);
    frames(20);
    EXPECT_FALSE(a.isPlaying());
}

TEST_F(AudioManagerTest, AFadeOfNoLengthSwapsAtOnceAndLeavesTheNewVolumeAsItWas) {
    manager.PlayMusic(a);
    b.volume = 0.3f;
    manager.CrossFadeMusic(&b, 0);
    // No frame is run in this test, so the whole swap has to happen inside the call.
    EXPECT_FALSE(a.isPlaying());
    EXPECT_TRUE(b.isPlaying());
    EXPECT_EQ(b.volume, 0.3f);
}

TEST_F(AudioManagerTest, PlayMusicRestartsTheCurrentSourceAtFullVolume) {
    manager.PlayMusic(a);
    frames(60);
    EXPECT_NEAR(a.playbackTime(), 1.0f, 1e-3f);
    a.volume = 0.2f;
    manager.PlayMusic(a);
    EXPECT_EQ(a.volume, 1.0f);
    // Back at 0 from about 1 s, so the source was started again and not merely left playing.
    EXPECT_EQ(a.playbackTime(), 0.0f);
    EXPECT_TRUE(a.isPlaying());
}

TEST_F(AudioManagerTest, PlayMusicDuringAFadeStopsTheFadeAndItsNewSourceButNotTheOld) {
    AudioSource& c = source("C", steadyClip("c", 10));
    manager.PlayMusic(a);
    manager.CrossFadeMusic(&b, 1.0f);
    frames(15);
    // 15 frames are a quarter of the fade: 1 - 0.25 = 0.75. The value is kept to show that later
    // frames no longer change it.
    const float reached = a.volume;
    EXPECT_NEAR(reached, 0.75f, 1e-4f);
    manager.PlayMusic(c);
    // b became current when the fade began, so PlayMusic stops it as the current source. a is no
    // longer current and is therefore left playing.
    EXPECT_FALSE(b.isPlaying());
    EXPECT_FALSE(manager.IsCrossFading());
    frames(30);
    EXPECT_TRUE(a.isPlaying());  // left where the fade had brought it
    EXPECT_EQ(a.volume, reached);
    EXPECT_EQ(manager.currentMusicSource.get(), &c);
    EXPECT_EQ(c.volume, 1.0f);
}

TEST_F(AudioManagerTest, ASecondCrossFadeStopsTheFirstWhereItIs) {
    AudioSource& c = source("C", steadyClip("c", 10));
    manager.PlayMusic(a);
    manager.CrossFadeMusic(&b, 1.0f);
    frames(30);
    manager.CrossFadeMusic(&c, 1.0f);  // from b, which is current
    frames(30);
    EXPECT_NEAR(a.volume, 0.5f, 1e-4f);  // abandoned by the first fade
    EXPECT_TRUE(a.isPlaying());
    // The second fade takes its old source down from full volume, not from where it was: b stood
    // at 0.5, and half a second later it is 1 - 0.5 again, not 0.25.
    EXPECT_NEAR(b.volume, 0.5f, 1e-4f);
    EXPECT_NEAR(c.volume, 0.5f, 1e-4f);
    // 61 frames in all for the second fade, one more than a second needs, because the added frame
    // times can fall just short of it.
    frames(31);
    EXPECT_FALSE(b.isPlaying());
    EXPECT_TRUE(c.isPlaying());
}

TEST_F(AudioManagerTest, StopCurrentMusicLeavesARunningFadeAlone) {
    manager.PlayMusic(a);
    manager.CrossFadeMusic(&b, 1.0f);
    frames(10);
    // Only the current source, b, is stopped and forgotten. The fade keeps its own hold on a, so
    // it runs on to its end.
    manager.StopCurrentMusic();
    EXPECT_FALSE(b.isPlaying());
    EXPECT_FALSE(manager.currentMusicSource);
    EXPECT_TRUE(manager.IsCrossFading());
    // With the first 10 this makes 70 frames, past the end of the one-second fade.
    frames(60);
    EXPECT_FALSE(a.isPlaying());  // the fade still ended its old source
}

TEST(AudioManagerMixer, TheMixerAssetBecomesTheScenesLayout) {
    AudioScene world;
    engine::GameObject& object = world.scene.createObject("Audio");
    // The mixer asset has to be assigned before the manager wakes, because the layout is expected
    // to be in place right after activation.
    object.setActive(false);
    AudioManager& manager = object.addComponent<AudioManager>();
    manager.mixer = engine::AssetRef<engine::AudioMixerDef>(
        world.scene.assets().load<engine::AudioMixerDef>("audio/mixer.json"), "audio/mixer.json");
    ASSERT_TRUE(manager.mixer);
    manager.sfxVolumeParamName = "SFXVolume";
    manager.musicVolumeParamName = "MusicVolume";
    object.setActive(true);
    EXPECT_EQ(world.audio.mixer().groupName(1), "Music");
    EXPECT_EQ(world.audio.mixer().groupName(2), "SFX");
    manager.SetSFXEnabled(false);
    EXPECT_EQ(world.decibels("SFXVolume"), -100.0f);

    engine::log::Capture log;
    // Changed after waking and still obeyed: the name is read when the switch is used, not
    // remembered from the start.
    manager.sfxVolumeParamName = "Nope";
    manager.SetSFXEnabled(true);
    EXPECT_TRUE(log.contains(engine::log::Level::Warning,
                             "Audio mixer: no exposed parameter named \"Nope\""));
}

TEST(AudioManagerMixer, WithoutSoundTheSwitchesSayItOnce) {
    // A plain scene without an audio system attached, so the manager finds no mixer.
    engine::Scene scene;
    AudioManager& manager = scene.createObject("Audio").addComponent<AudioManager>();
    manager.sfxVolumeParamName = "SFXVolume";
    engine::log::Capture log;
    manager.SetSFXEnabled(false);
    manager.SetSFXEnabled(true);
    // Two calls and one entry in the list: the second switch stays quiet, so repeated toggling
    // does not fill the log.
    EXPECT_EQ(log.texts(engine::log::Level::Warning),
              std::vector<std::string>{
                  "AudioManager: the scene has no audio mixer; the switches do nothing"});
}

}  // namespace
