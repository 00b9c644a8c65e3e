// Output devices: the null device's exact pacing, SDL's device and the fallback to silence.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_recipe.h"
#include "engine/core/log.h"
#include "tests/engine/audio/audio_test_util.h"
#include "tests/support/test_folder.h"

namespace {

using engine::AudioDeviceKind;

// Sets an environment variable for one test and puts the old value back.
struct ScopedEnv {
    std::string name;
    std::string old;
    bool had;
    ScopedEnv(const char* n, const char* value) : name(n) {
        const char* o = std::getenv(n);
        had = o != nullptr;
        if (had) old = o;
        setenv(n, value, 1);
    }
    ~ScopedEnv() {
        if (had) {
            setenv(name.c_str(), old.c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }
};

TEST(NullDevice, MixesExactlyTheTimeItIsGiven) {
    struct Case {
        float frameTime;
        int frames;
        uint64_t samples;
    };
    // Float frame times are not exact; the total still lands on the right sample.
    const Case cases[] = {{0.02f, 50, 48000},
                          {1.0f / 60, 60, 48000},
                          {1.0f / 60, 6000, 4800000},
                          {1.0f / 30, 1, 1600},
                          {0.0f, 10, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frameTime) + " x" + std::to_string(c.frames));
        engine::AudioMixer mixer;
        engine::AudioDevice device(mixer);
        ASSERT_EQ(device.open(AudioDeviceKind::Null), AudioDeviceKind::Null);
        for (int i = 0; i < c.frames; ++i) device.advance(c.frameTime);
        EXPECT_EQ(mixer.framesMixed(), c.samples);
    }
}

TEST(NullDevice, ReportsThePeakOfTheFrame) {
    engine::AudioMixer mixer;
    engine::AudioDevice device(mixer);
    mixer.play(audio_test::constantClip(4000, 0.25f), {});
    device.advance(0.05);  // 2400 frames: more than one block
    EXPECT_NEAR(device.lastPeak(), 0.25f, 1e-6f);
    device.advance(0.05);  // the clip ends in this frame
    device.advance(0.05);
    EXPECT_EQ(device.lastPeak(), 0.0f);
}

TEST(SdlDevice, OpensOnTheDummyDriverAndPullsAudio) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    engine::AudioMixer mixer;
    engine::AudioDevice device(mixer);
    ASSERT_EQ(device.open(AudioDeviceKind::Sdl), AudioDeviceKind::Sdl);
    mixer.play(audio_test::constantClip(48000, 0.5f), engine::VoiceParams{.loop = true});
    // SDL's thread mixes on its own; wait (bounded) for it to ask for a few blocks.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (mixer.framesMixed() < 4 * engine::AudioDevice::kSdlBlockFrames &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GE(mixer.framesMixed(), 4u * engine::AudioDevice::kSdlBlockFrames);
    device.advance(1.0);  // only the null device is driven by frames
    device.close();
    EXPECT_EQ(device.kind(), AudioDeviceKind::Null);
    // Closed: the callback has stopped for good.
    const uint64_t mixed = mixer.framesMixed();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(mixer.framesMixed(), mixed);
}

// The sound card's path: a recipe played before its samples exist is made on the mixer's thread
// through the cache folder, then heard; its samples stay in one file there, run after run.
TEST(SdlDevice, MakesARecipeInTheBackgroundAndKeepsItForTheNextRun) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    const auto cache = testing_support::freshTestFolder("deflect-sdl-cache-");
    engine::SoundRecipe recipe;
    recipe.parts.resize(1);
    recipe.parts[0].duration = 2;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        engine::AudioMixer mixer;
        engine::AudioDevice device(mixer);
        ASSERT_EQ(device.open(AudioDeviceKind::Sdl), AudioDeviceKind::Sdl);
        EXPECT_EQ(mixer.clipReadiness(), engine::ClipReadiness::InBackground);
        mixer.setClipCacheFolder(cache);
        const auto clip = engine::deferRecipe("tone", recipe);
        const auto voice = mixer.play(clip, engine::VoiceParams{.loop = true});
        ASSERT_TRUE(voice);
        mixer.finishPreparing();
        EXPECT_TRUE(clip->ready());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (device.lastPeak() == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_GT(device.lastPeak(), 0.1f);
        EXPECT_EQ(testing_support::fileNames(cache).size(), 1u);
        device.close();
        EXPECT_EQ(mixer.clipReadiness(), engine::ClipReadiness::AtPlay);
    }
    std::filesystem::remove_all(cache);
}

TEST(SdlDevice, FallsBackToTheNullDeviceWithOneInfoLine) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    engine::log::Capture capture;
    engine::AudioMixer mixer;
    engine::AudioDevice device(mixer);
    EXPECT_EQ(device.open(AudioDeviceKind::Sdl), AudioDeviceKind::Null);
    ASSERT_EQ(capture.entries().size(), 1u);
    EXPECT_EQ(capture.entries()[0].level, engine::log::Level::Info);
    EXPECT_EQ(capture.entries()[0].text.rfind("Audio: no sound device (", 0), 0u);
    device.advance(0.5);
    EXPECT_EQ(mixer.framesMixed(), 24000u);
}

}  // namespace
