// Sounds and music described in data: how parts combine, what a music loop holds, the game's
// own recipes, and recipe files as clip fields.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_format.h"
#include "engine/audio/audio_music.h"
#include "engine/audio/audio_recipe.h"
#include "engine/core/assets.h"
#include "tests/engine/audio/audio_test_util.h"
#include "tests/support/test_folder.h"

namespace {

using engine::SoundPart;
using engine::SoundPartKind;

constexpr double kRate = engine::kAudioSampleRate;

// Upward zero crossings per second over [from, to) seconds.
double pitchOf(const engine::AudioClip& clip, double from, double to) {
    const auto& s = clip.samples();
    int count = 0;
    for (size_t i = size_t(from * kRate) + 1; i < size_t(to * kRate); ++i)
        if (s[i - 1] < 0 && s[i] >= 0) ++count;
    return count / (to - from);
}

float peakBetween(const engine::AudioClip& clip, double from, double to) {
    const auto& s = clip.samples();
    return audio_test::peak(
        std::span<const float>(s).subspan(size_t(from * kRate), size_t((to - from) * kRate)));
}

SoundPart part(SoundPartKind kind, float duration) {
    SoundPart p;
    p.kind = kind;
    p.duration = duration;
    return p;
}

TEST(SoundRecipe, PartsLayerFromOneStartOrChainOneAfterAnother) {
    engine::SoundRecipe recipe;
    recipe.parts = {part(SoundPartKind::Tone, 0.2f), part(SoundPartKind::Silence, 0.1f),
                    part(SoundPartKind::Noise, 0.05f), part(SoundPartKind::Sweep, 0.3f)};
    recipe.combine = engine::SoundCombine::Chain;
    EXPECT_EQ(engine::synthRecipe("chain", recipe)->frames(), size_t(0.65 * kRate));
    recipe.combine = engine::SoundCombine::Layer;
    auto layered = engine::synthRecipe("layer", recipe);
    EXPECT_EQ(layered->frames(), size_t(0.3 * kRate));
    EXPECT_EQ(layered->name(), "layer");

    // A chained silence really is silent, and the tone after it sounds at its pitch.
    engine::SoundRecipe beeps;
    beeps.combine = engine::SoundCombine::Chain;
    SoundPart tone = part(SoundPartKind::Tone, 0.2f);
    tone.frequency = 1000;
    beeps.parts = {tone, part(SoundPartKind::Silence, 0.1f), tone};
    auto clip = engine::synthRecipe("beeps", beeps);
    EXPECT_EQ(peakBetween(*clip, 0.2, 0.3), 0.0f);
    EXPECT_NEAR(pitchOf(*clip, 0.35, 0.45), 1000, 20);
    EXPECT_TRUE(engine::synthRecipe("empty", {})->samples().empty());
}

TEST(MusicLoop, HoldsItsChordsForTheirBeatsWithTheLinesRepeatedToFill) {
    engine::MusicLoopDesc desc;
    desc.tempo = 120;  // half a second a beat
    desc.chordWaveform = engine::Waveform::Sine;
    desc.chordVolume = 0.3f;
    desc.chords = {{{69}, 2}, {{81}, 2}};  // A 440 Hz for a second, then A 880 Hz
    engine::MusicLine bass;
    bass.waveform = engine::Waveform::Sine;
    bass.volume = 0.2f;
    bass.notes = {{45, 0.5f}, {-1, 0.5f}};  // A 110 Hz, then a rest: repeated four times
    EXPECT_FLOAT_EQ(engine::musicLoopLength(desc), 2.0f);
    EXPECT_FLOAT_EQ(engine::midiNoteFrequency(69), 440.0f);
    EXPECT_NEAR(engine::midiNoteFrequency(60), 261.63f, 0.01f);

    auto chordsOnly = engine::synthMusicLoop("chords", desc);
    EXPECT_EQ(chordsOnly->frames(), size_t(2 * kRate));
    EXPECT_NEAR(pitchOf(*chordsOnly, 0.2, 0.8), 440, 5);
    EXPECT_NEAR(pitchOf(*chordsOnly, 1.2, 1.8), 880, 5);
    // Every note starts and ends at silence: the loop has no seam.
    EXPECT_LT(std::abs(chordsOnly->samples().front()), 1e-3f);
    EXPECT_LT(std::abs(chordsOnly->samples().back()), 1e-2f);

    desc.chords = {{{}, 4}};  // two seconds of no chord: only the bass line sounds
    desc.lines = {bass};
    auto bassOnly = engine::synthMusicLoop("bass", desc);
    for (double beat = 0; beat < 4; ++beat) {
        SCOPED_TRACE(beat);
        EXPECT_GT(peakBetween(*bassOnly, beat * 0.5 + 0.05, beat * 0.5 + 0.2), 0.1f);
        EXPECT_EQ(peakBetween(*bassOnly, beat * 0.5 + 0.26, beat * 0.5 + 0.49), 0.0f);
    }
    EXPECT_NEAR(pitchOf(*bassOnly, 0.02, 0.22), 110, 10);
}

TEST(MusicLoop, NothingToPlayMakesAnEmptyClip) {
    engine::MusicLoopDesc desc;
    EXPECT_EQ(engine::synthMusicLoop("none", desc)->frames(), 0u);
    desc.chords = {{{60}, 4}};
    desc.tempo = 0;
    EXPECT_EQ(engine::synthMusicLoop("still", desc)->frames(), 0u);
    // A line of notes of no length never moves on: it is left out rather than looped forever.
    desc.tempo = 60;
    engine::MusicLine stuck;
    stuck.notes = {{60, 0}};
    desc.lines = {stuck};
    EXPECT_EQ(engine::synthMusicLoop("stuck", desc)->frames(), size_t(4 * kRate));
}

TEST(SoundRecipe, TheGamesSoundsLoadFromTheirRecipes) {
    struct Case {
        const char* path;
        float minSeconds;
        float maxSeconds;
    };
    const Case cases[] = {
        {"audio/hit.json", 0.1f, 0.15f},        {"audio/deflect.json", 0.1f, 0.15f},
        {"audio/death.json", 0.35f, 0.45f},     {"audio/warning.json", 0.2f, 0.3f},
        {"audio/coin.json", 0.2f, 0.35f},       {"audio/click.json", 0.01f, 0.03f},
        {"audio/win.json", 0.6f, 0.8f},         {"audio/lose.json", 0.8f, 0.9f},
        {"audio/music_menu.json", 8.0f, 20.0f}, {"audio/music_play.json", 5.0f, 20.0f},
    };
    engine::Assets content(engine::defaultContentDir());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        auto clip = engine::AudioClip::tryLoad(content, c.path, error);
        ASSERT_TRUE(clip) << error;
        EXPECT_GE(clip->length(), c.minSeconds);
        EXPECT_LE(clip->length(), c.maxSeconds);
        EXPECT_GT(audio_test::peak(clip->samples()), 0.1f);
        EXPECT_LT(audio_test::peak(clip->samples()), 1.0f);  // never clipped
        // Made once: the same clip for every later field.
        EXPECT_EQ(engine::AudioClip::tryLoad(content, c.path, error), clip);
    }
    std::string error;
    auto hit = engine::AudioClip::tryLoad(content, "audio/hit.json", error);
    EXPECT_EQ(hit->name(), "hit");
}

TEST(SoundRecipe, ABadRecipeSaysWhereAndWhy) {
    const auto dir = testing_support::freshTestFolder("deflect-recipe-");
    engine::Assets assets(dir);
    std::ofstream(dir / "odd.json") << R"({"parts": [{"kind": "Bell"}]})";
    std::ofstream(dir / "loud.json") << R"({"parts": [{"kind": "Tone", "volume": 3}]})";
    std::string error;
    EXPECT_FALSE(engine::AudioClip::tryLoad(assets, "odd.json", error));
    EXPECT_NE(error.find("odd.json"), std::string::npos) << error;
    EXPECT_NE(error.find("parts[0].kind"), std::string::npos) << error;
    error.clear();
    EXPECT_FALSE(engine::AudioClip::tryLoad(assets, "loud.json", error));
    EXPECT_NE(error.find("must be from 0 to 1"), std::string::npos) << error;
    error.clear();
    EXPECT_FALSE(engine::AudioClip::tryLoad(assets, "missing.json", error));
    EXPECT_NE(error.find("missing.json"), std::string::npos) << error;
    // A loop longer than a loop may last is refused before a sample is made: a chord of 5e34
    // beats asked for more memory than there is (a fuzzer's find), two of 3e38 add up to
    // infinity, and 601 s is just over.
    const struct {
        const char* file;
        const char* chords;
    } tooLong[] = {
        {"huge.json", R"([{"notes": [57], "beats": 5.4e34}, {"notes": [53], "beats": 4}])"},
        {"infinite.json", R"([{"notes": [57], "beats": 3e38}, {"notes": [53], "beats": 3e38}])"},
        {"over.json", R"([{"notes": [57], "beats": 601}])"},
    };
    for (const auto& c : tooLong) {
        SCOPED_TRACE(c.file);
        std::ofstream(dir / c.file) << R"({"music": {"tempo": 60, "chords": )" << c.chords << "}}";
        error.clear();
        EXPECT_FALSE(engine::AudioClip::tryLoad(assets, c.file, error));
        EXPECT_NE(error.find(c.file), std::string::npos) << error;
        EXPECT_NE(error.find("a loop lasts at most 600 s"), std::string::npos) << error;
    }
    std::ofstream(dir / "long.json")
        << R"({"music": {"tempo": 60, "chords": [{"notes": [57], "beats": 600}]}})";
    EXPECT_TRUE(engine::AudioClip::tryLoad(assets, "long.json", error)) << error;
    std::filesystem::remove_all(dir);
}

}  // namespace
