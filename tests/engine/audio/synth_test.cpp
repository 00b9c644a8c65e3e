// Sounds made in code: lengths, envelopes, pitch of tones and sweeps, noise, layering.
#include <gtest/gtest.h>

#include "engine/audio/audio_format.h"
#include "engine/audio/audio_synth.h"
#include "tests/engine/audio/audio_test_util.h"

namespace {

// Upward zero crossings per second over [from, to) seconds: the frequency of a plain wave.
double crossingsPerSecond(const engine::AudioClip& clip, double from, double to) {
    const auto& s = clip.samples();
    // The window must lie inside the clip, as the indices are not checked against its length. The
    // loop starts one past the first sample because it looks back at the one before.
    const size_t a = static_cast<size_t>(from * engine::kAudioSampleRate);
    const size_t b = static_cast<size_t>(to * engine::kAudioSampleRate);
    int count = 0;
    for (size_t i = a + 1; i < b; ++i)
        if (s[i - 1] < 0 && s[i] >= 0) ++count;
    // Whole crossings make this coarse: one more or less shifts the result by 10 Hz over 0.1 s,
    // but by about 3.3 Hz over 0.3 s. The tolerances below have to allow for that.
    return count / (to - from);
}

TEST(Synth, EnvelopeShapesTheSound) {
    const engine::Envelope e{.attack = 0.1f, .decay = 0.1f, .sustain = 0.5f, .release = 0.2f};
    struct Case {
        float t;
        float level;
    };
    // For a sound of 1 s the release starts at 0.8 s, so 0.9 s is halfway down from 0.5 to 0,
    // giving 0.25. Likewise 0.15 s is halfway through the decay from 1 to 0.5. Times before the
    // start are silent.
    const Case cases[] = {{0, 0},       {0.05f, 0.5f}, {0.1f, 1}, {0.15f, 0.75f},
                          {0.5f, 0.5f}, {0.9f, 0.25f}, {1.0f, 0}, {-1, 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(engine::envelopeAt(e, c.t, 1.0f), c.level, 1e-5f) << c.t;
    // Too short for its envelope: every stage shrinks alike and the sound still ends at zero.
    EXPECT_NEAR(engine::envelopeAt(e, 0.02f, 0.2f), 0.4f, 1e-5f);
    // The stages add up to 0.4 s, so in a 0.2 s sound each is halved. The attack takes 0.05 s,
    // which puts t = 0.02 at 0.4, and the release runs from 0.1 s to the end.
    EXPECT_NEAR(engine::envelopeAt(e, 0.1999f, 0.2f), 0.0f, 0.01f);
    // No envelope at all: full level throughout.
    EXPECT_EQ(engine::envelopeAt({0, 0, 1, 0}, 0.0f, 0.1f), 1.0f);
}

TEST(Synth, TonesHaveTheirLengthLevelAndPitch) {
    for (auto waveform : {engine::Waveform::Sine, engine::Waveform::Square,
                          engine::Waveform::Triangle, engine::Waveform::Saw}) {
        SCOPED_TRACE(static_cast<int>(waveform));
        auto tone = engine::synthTone(
            "t", {.waveform = waveform, .frequency = 500, .duration = 0.5f, .volume = 0.4f});
        EXPECT_EQ(tone->frames(), 24000u);
        EXPECT_EQ(tone->channels(), 1);
        EXPECT_LE(audio_test::peak(tone->samples()), 0.4f + 1e-6f);
        EXPECT_GT(audio_test::peak(tone->samples()), 0.25f);
        // The window keeps clear of the start and end, where the envelope changes the level.
        EXPECT_NEAR(crossingsPerSecond(*tone, 0.1, 0.4), 500, 10);
        EXPECT_EQ(tone->samples().front(), 0.0f);  // starts from silence: no click
    }
}

TEST(Synth, SweepsGlideFromStartToEndFrequency) {
    auto up =
        engine::synthSweep("up", {.startFrequency = 200, .endFrequency = 1600, .duration = 1});
    // The default glide is exponential, covering equal ratios in equal times: 200 * 8^t, about 246
    // Hz at 0.1 s and 1300 Hz at 0.9 s. Each window is centred on the moment it checks.
    EXPECT_NEAR(crossingsPerSecond(*up, 0.05, 0.15), 200 * std::pow(8.0, 0.1), 15);
    EXPECT_NEAR(crossingsPerSecond(*up, 0.85, 0.95), 200 * std::pow(8.0, 0.9), 40);
    auto linear = engine::synthSweep(
        "lin", {.startFrequency = 1000, .endFrequency = 200, .duration = 1, .exponential = false});
    // Halfway between 1000 and 200 is 600 Hz on a linear glide; an exponential one would be near
    // 447 Hz, well outside the tolerance.
    EXPECT_NEAR(crossingsPerSecond(*linear, 0.45, 0.55), 600, 15);
}

TEST(Synth, NoiseIsRepeatableAndTheLowPassDullsIt) {
    auto a = engine::synthNoiseBurst("n", {.duration = 0.2f, .seed = 5});
    auto b = engine::synthNoiseBurst("n", {.duration = 0.2f, .seed = 5});
    auto other = engine::synthNoiseBurst("n", {.duration = 0.2f, .seed = 6});
    EXPECT_EQ(a->samples(), b->samples());
    EXPECT_NE(a->samples(), other->samples());
    auto dull = engine::synthNoiseBurst("n", {.duration = 0.2f, .lowPass = 300, .seed = 5});
    auto white = engine::synthNoiseBurst("n", {.duration = 0.2f, .lowPass = 0, .seed = 5});
    // A lowPass of 0 leaves the noise unfiltered. Duller noise changes sign less often, so the
    // crossing rate serves as a measure of brightness.
    EXPECT_LT(crossingsPerSecond(*dull, 0.01, 0.15), crossingsPerSecond(*white, 0.01, 0.15) / 4);
}

TEST(Synth, LayersAndChainsCombineClips) {
    auto tone = engine::synthTone("a", {.duration = 0.1f});
    auto longer = audio_test::constantClip(9600, 0.9f);
    // The null entry must be skipped by both functions, adding neither sound nor length.
    const std::shared_ptr<const engine::AudioClip> parts[] = {tone, nullptr, longer};
    auto layered = engine::layerClips("hit", parts);
    EXPECT_EQ(layered->name(), "hit");
    EXPECT_EQ(layered->frames(), 9600u);
    EXPECT_LE(audio_test::peak(layered->samples()), 1.0f);  // clipped, not wrapped
    // The tone lasts 4800 frames, so at frame 9000 the constant clip is alone and must come
    // through unscaled.
    EXPECT_NEAR(layered->samples()[9000], 0.9f, 1e-6f);
    auto chained = engine::chainClips("coin", parts);
    EXPECT_EQ(chained->frames(), 4800u + 9600u);
    // The second clip begins on the very frame after the first ends, with no gap or fade.
    EXPECT_EQ(chained->samples()[4800], 0.9f);
}

}  // namespace
