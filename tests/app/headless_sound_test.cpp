// A headless run keeps its sound's time without making a sample: the music plays, yet none of
// the game's sounds is synthesised; the same run written to a file makes what it plays.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/runtime.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/assets.h"
#include "engine/core/scene.h"
#include "tests/support/test_folder.h"
#include "toolkit/device/audio_manager.h"

namespace {

struct Made {
    int loaded = 0;
    int made = 0;
};

Made soundsOf(engine::Scene& scene) {
    Made m;
    for (const auto& clip : scene.assets().allCached<engine::AudioClip>()) {
        ++m.loaded;
        m.made += clip->ready();
    }
    return m;
}

TEST(HeadlessSound, AHeadlessRunSynthesisesNothingAndAWrittenOneWhatItPlays) {
    const auto dir = testing_support::freshTestFolder("deflect-headless-sound-");
    for (const bool written : {false, true}) {
        SCOPED_TRACE(written ? "--audio-out" : "headless");
        deflect::app::Options options;
        options.headless = true;
        options.frames = 60;
        options.dataDir = (dir / "data").string();
        if (written) options.audioOut = (dir / "run.wav").string();
        deflect::app::Runtime runtime(options);
        std::string error;
        ASSERT_TRUE(runtime.start(error)) << error;
        runtime.runFrames(60);
        toolkit::AudioManager* audio = toolkit::AudioManager::Instance(runtime.scene());
        ASSERT_NE(audio, nullptr);
        ASSERT_TRUE(audio->currentMusicSource);
        EXPECT_TRUE(audio->currentMusicSource->isPlaying());
        const Made m = soundsOf(runtime.scene());
        EXPECT_GE(m.loaded, 5);  // the music and the effects' sounds
        if (written) {
            EXPECT_GE(m.made, 1);  // the music
            EXPECT_LT(m.made, m.loaded);
        } else {
            EXPECT_EQ(m.made, 0);
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
