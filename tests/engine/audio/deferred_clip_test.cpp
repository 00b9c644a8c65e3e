// Clips made on first use: a recipe's length is known before a sample is made, a mixer that
// nobody hears makes none and keeps the same time, one made in the background waits silently
// and then plays from its start.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_format.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_recipe.h"
#include "engine/core/assets.h"
#include "engine/core/content_folder.h"
#include "tests/engine/audio/audio_test_util.h"

namespace {

using engine::AudioClip;
using engine::AudioMixer;
using engine::ClipReadiness;
using engine::VoiceParams;

constexpr size_t kBlock = 256;

// A mono clip of `frames` frames at 0.5, counting the times it is made.
std::shared_ptr<const AudioClip> countedClip(size_t frames, std::atomic<int>& made) {
    return std::make_shared<AudioClip>("counted", 1, frames, [&made, frames](const auto&) {
        ++made;
        return std::vector<float>(frames, 0.5f);
    });
}

float mixBlock(AudioMixer& mixer) {
    std::vector<float> out(kBlock * engine::kAudioChannels);
    mixer.mix(out);
    return audio_test::peak(out);
}

TEST(DeferredClip, ARecipeKnowsItsLengthBeforeASampleIsMade) {
    engine::SoundRecipe layered, chained, music, empty;
    layered.parts.resize(3);
    layered.parts[0].duration = 0.2f;
    layered.parts[1].kind = engine::SoundPartKind::Noise;
    layered.parts[1].duration = 0.31f;
    layered.parts[2].kind = engine::SoundPartKind::Silence;
    layered.parts[2].duration = 0.05f;
    chained = layered;
    chained.combine = engine::SoundCombine::Chain;
    music.music.tempo = 97;
    music.music.chords = {{{57, 60}, 3.3f}, {{53}, 4}};
    std::vector<std::pair<std::string, engine::SoundRecipe>> recipes = {
        {"layered", layered}, {"chained", chained}, {"music", music}, {"empty", empty}};
    // And every sound the game ships.
    engine::Assets content(engine::defaultContentDir());
    for (const char* name : {"click", "coin", "death", "deflect", "hit", "lose", "warning", "win",
                             "music_menu", "music_play"}) {
        std::string error;
        auto recipe =
            content.tryLoad<engine::SoundRecipe>("audio/" + std::string(name) + ".json", error);
        ASSERT_TRUE(recipe) << error;
        recipes.emplace_back(name, *recipe);
    }
    for (const auto& [name, recipe] : recipes) {
        SCOPED_TRACE(name);
        const auto synthesised = engine::synthRecipe(name, recipe);
        const auto deferred = engine::deferRecipe(name, recipe);
        EXPECT_EQ(engine::recipeFrames(recipe), synthesised->frames());
        EXPECT_EQ(deferred->frames(), synthesised->frames());
        EXPECT_FALSE(deferred->ready());
        EXPECT_EQ(deferred->samples(), synthesised->samples());
        EXPECT_TRUE(deferred->ready());
    }
}

TEST(DeferredClip, AMixerNobodyHearsMakesNoSampleAndKeepsTheSameTime) {
    struct Case {
        const char* what;
        VoiceParams params;
    };
    const Case cases[] = {
        {"once", {}}, {"faster", {.pitch = 1.7f}}, {"looped", {.pitch = 0.6f, .loop = true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::atomic<int> made = 0;
        AudioMixer silent, heard;
        silent.setClipReadiness(ClipReadiness::NotNeeded);
        const auto clip = countedClip(1000, made);
        const auto voice = silent.play(clip, c.params);
        const auto reference = heard.play(audio_test::constantClip(1000), c.params);
        for (int block = 0; block < 12; ++block) {
            SCOPED_TRACE(block);
            EXPECT_EQ(mixBlock(silent), 0.0f);
            mixBlock(heard);
            EXPECT_EQ(silent.isPlaying(voice), heard.isPlaying(reference));
            EXPECT_EQ(silent.playbackTime(voice), heard.playbackTime(reference));
        }
        EXPECT_EQ(made, 0);
        EXPECT_FALSE(clip->ready());
    }
}

TEST(DeferredClip, AClipMadeAtPlayIsThereBeforeTheFirstBlock) {
    std::atomic<int> made = 0;
    AudioMixer mixer;  // AtPlay unless a device says otherwise
    const auto clip = countedClip(1000, made);
    mixer.play(clip, {});
    EXPECT_EQ(made, 1);
    EXPECT_NEAR(mixBlock(mixer), 0.5f, 1e-6f);
    mixer.play(clip, {});  // made once
    EXPECT_EQ(made, 1);
}

// The synthesis is held until the test lets it go: meanwhile blocks mix at once, in silence,
// and the voice stays at its start; afterwards the whole clip plays.
TEST(DeferredClip, AClipMadeInTheBackgroundWaitsSilentlyThenPlaysFromItsStart) {
    std::mutex mutex;
    std::condition_variable released;
    bool go = false;
    auto clip = std::make_shared<AudioClip>("held", 1, 1000, [&](const auto&) {
        std::unique_lock lock(mutex);
        released.wait(lock, [&] { return go; });
        return std::vector<float>(1000, 0.5f);
    });
    AudioMixer mixer;
    mixer.setClipReadiness(ClipReadiness::InBackground);
    const auto voice = mixer.play(clip, {});
    for (int block = 0; block < 3; ++block) {
        EXPECT_EQ(mixBlock(mixer), 0.0f);
        EXPECT_TRUE(mixer.isPlaying(voice));
        EXPECT_EQ(mixer.playbackTime(voice), 0.0);
    }
    {
        std::lock_guard lock(mutex);
        go = true;
    }
    released.notify_all();
    mixer.finishPreparing();
    ASSERT_TRUE(clip->ready());
    size_t heard = 0;
    while (mixer.isPlaying(voice)) {
        EXPECT_NEAR(mixBlock(mixer), 0.5f, 1e-6f);
        heard += kBlock;
    }
    EXPECT_EQ(heard, 1024u);  // 1000 frames, in blocks of 256
}

}  // namespace
