// Mixer groups in decibels, voices (length, pitch, loop), the listener switch and layouts.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"
#include "tests/engine/audio/audio_test_util.h"

namespace {

using audio_test::constantClip;
using engine::AudioMixer;
using engine::VoiceParams;

// Counted in frames, so one block holds kBlock * kAudioChannels floats. Tests that step through
// samples by 2 rely on two interleaved channels and read the first one.
constexpr size_t kBlock = 256;

struct MixerTest : testing::Test {
    AudioMixer mixer;
    std::vector<float> out = std::vector<float>(kBlock * engine::kAudioChannels);

    // Mixes `frames` frames block by block; returns the peak of the last block.
    float mixFrames(size_t frames) {
        // `out` is refilled from its start for each block and p is overwritten, so only the last
        // block can be inspected afterwards. mixFrames(3000) mixes eleven blocks of 256 and one of
        // 184, and returns the peak of those 184 frames. Asking for 0 frames mixes nothing and
        // returns 0.
        float p = 0;
        while (frames > 0) {
            const size_t n = std::min(frames, kBlock);
            std::span<float> block(out.data(), n * engine::kAudioChannels);
            mixer.mix(block);
            p = audio_test::peak(block);
            frames -= n;
        }
        return p;
    }
    int group(const char* name) { return mixer.findGroup(name); }
};

TEST_F(MixerTest, GroupVolumeInDecibelsScalesTheOutput) {
    struct Case {
        const char* parameter;
        float decibels;
        float amplitude;  // of a 0.5 constant clip played in SFX
    };
    // Amplitude is 10^(dB/20): -6 dB gives 0.501, and -20 dB gives 0.1, which turns the 0.5 clip
    // into 0.05. At -80 dB the formula alone would leave 0.00005, below the 1e-3 tolerance, so
    // that row does not tell exact silence from near silence.
    const Case cases[] = {
        {"SFXVolume", 0, 0.5f},      {"SFXVolume", -6, 0.5f * 0.501f},
        {"SFXVolume", -20, 0.05f},   {"SFXVolume", -80, 0},
        {"SFXVolume", -100, 0},      {"MasterVolume", -6, 0.5f * 0.501f},
        {"MusicVolume", -100, 0.5f},  // a sibling group leaves SFX alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.parameter) + " " + std::to_string(c.decibels));
        // A new mixer per case keeps one row's volume out of the next. The level is set before
        // anything is mixed, so the first block is expected at its target, without a glide from 0
        // dB.
        AudioMixer fresh;
        ASSERT_TRUE(fresh.setFloat(c.parameter, c.decibels));
        fresh.play(constantClip(4 * kBlock), VoiceParams{.group = fresh.findGroup("SFX")});
        std::vector<float> block(kBlock * 2);
        fresh.mix(block);
        EXPECT_NEAR(audio_test::peak(block), c.amplitude, 1e-3f);
        float readBack = 1;
        ASSERT_TRUE(fresh.getFloat(c.parameter, readBack));
        EXPECT_EQ(readBack, c.decibels);  // the value set, not a clamped one
    }
}

TEST_F(MixerTest, NestedGroupsMultiplyAndChangesRampWithoutJumps) {
    mixer.setFloat("MasterVolume", -6);
    mixer.setFloat("SFXVolume", -6);
    // A group's gain is its own times that of its ancestors: 0.501 * 0.501 = 0.251 for SFX under
    // Master, while Music has just Master's 0.501.
    EXPECT_NEAR(mixer.groupGain(group("SFX")), 0.251f, 1e-3f);
    EXPECT_NEAR(mixer.groupGain(group("Music")), 0.501f, 1e-3f);

    mixer.setFloat("MasterVolume", 0);
    mixer.setFloat("SFXVolume", 0);
    mixer.play(constantClip(10 * kBlock, 1.0f), VoiceParams{.group = group("SFX")});
    EXPECT_NEAR(mixFrames(kBlock), 1.0f, 1e-6f);
    mixer.setFloat("SFXVolume", -100);
    mixFrames(kBlock);
    // The block after the change glides down to silence rather than clicking.
    EXPECT_NEAR(out[0], 1.0f, 0.01f);
    // The glide is linear in amplitude, not in decibels: frame 128 of 256 is at half level, where
    // halfway to -100 dB would be about 0.003. It spans exactly one block, so frame 255 has
    // already arrived at silence.
    EXPECT_NEAR(out[(kBlock / 2) * 2], 0.5f, 0.01f);
    EXPECT_NEAR(out[(kBlock - 1) * 2], 0.0f, 1e-6f);
    EXPECT_EQ(mixFrames(kBlock), 0.0f);
}

TEST_F(MixerTest, UnknownParameterIsReportedAndChangesNothing) {
    engine::log::Capture capture;
    EXPECT_FALSE(mixer.setFloat("Nope", -100));
    EXPECT_TRUE(capture.contains(engine::log::Level::Warning,
                                 "Audio mixer: no exposed parameter named \"Nope\""));
    // The odd starting value shows whether a failed lookup writes to its output argument; it must
    // leave it alone.
    float value = 7;
    EXPECT_FALSE(mixer.getFloat("Nope", value));
    EXPECT_EQ(value, 7);
    EXPECT_FALSE(mixer.getFloat("", value));
}

TEST_F(MixerTest, VoiceEndsAfterItsLengthDividedByPitch) {
    struct Case {
        float pitch;
        size_t clipFrames;
        size_t expectedFrames;
    };
    // The expected length is clipFrames / pitch, for example 900 / 1.5 = 600.
    const Case cases[] = {{1, 1000, 1000}, {2, 1000, 500}, {0.5f, 1000, 2000}, {1.5f, 900, 600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        AudioMixer fresh;
        auto voice = fresh.play(constantClip(c.clipFrames), VoiceParams{.pitch = c.pitch});
        ASSERT_TRUE(voice);
        // Stops one frame short of the end to pin the exact boundary. At pitch 2, 499 frames bring
        // the position to 998 of 1000, so the voice still plays; the single frame mixed afterwards
        // takes it to 1000 and ends it.
        std::vector<float> block((c.expectedFrames - 1) * 2);
        fresh.mix(block);
        EXPECT_TRUE(fresh.isPlaying(voice));
        // Playback time is measured in the clip, not in elapsed output time, hence the factor of
        // pitch.
        EXPECT_NEAR(fresh.playbackTime(voice),
                    (c.expectedFrames - 1) * c.pitch / engine::kAudioSampleRate, 1e-9);
        std::vector<float> last(2);
        fresh.mix(last);
        EXPECT_FALSE(fresh.isPlaying(voice));
        EXPECT_EQ(fresh.playingVoices(), 0);
    }
}

TEST_F(MixerTest, PitchResamplesByInterpolating) {
    // A ramp 0, 1, 2, ... played at pitch 0.5 gives 0, 0.5, 1, 1.5, ...
    std::vector<float> ramp(64);
    // Dividing by 100 keeps the largest value at 0.63, well under full scale, so clipping cannot
    // distort the ramp.
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 100.0f;
    auto clip = std::make_shared<engine::AudioClip>("ramp", 1, engine::kAudioSampleRate, ramp);
    mixer.play(clip, VoiceParams{.pitch = 0.5f});
    std::vector<float> block(8 * 2);
    mixer.mix(block);
    // Half a step of 0.01 per output frame is 0.005. Picking the nearest sample instead of
    // interpolating would give pairs of equal values and fail here.
    for (size_t i = 0; i < 8; ++i) EXPECT_NEAR(block[2 * i], 0.005f * i, 1e-6f) << i;
}

TEST_F(MixerTest, LoopKeepsPlayingUntilStopped) {
    auto voice = mixer.play(constantClip(300), VoiceParams{.loop = true});
    // Ten passes through 300 frames. The peak comes from the final block, so the sound has to be
    // there at the end, not just on the first pass.
    EXPECT_GT(mixFrames(3000), 0.4f);
    EXPECT_TRUE(mixer.isPlaying(voice));
    EXPECT_LT(mixer.playbackTime(voice), 300.0 / engine::kAudioSampleRate);
    // Turning the loop off lets it run to the end of the clip.
    mixer.update(voice, VoiceParams{.loop = false});
    // 3000 frames are a whole number of passes, so the position was back at 0 and exactly 300
    // frames are left to play.
    mixFrames(300);
    EXPECT_FALSE(mixer.isPlaying(voice));
}

TEST_F(MixerTest, ListenerMuteSilencesWhileSoundsGoOnAndPauseHoldsThem) {
    auto voice = mixer.play(constantClip(1000), {});
    mixer.setListener(/*muted=*/true, /*paused=*/false);
    mixFrames(kBlock);  // glides down
    EXPECT_EQ(mixFrames(kBlock), 0.0f);
    // Both muted blocks count towards the position: 512 frames have gone by unheard. The paused
    // block below must leave this figure unchanged.
    EXPECT_NEAR(mixer.playbackTime(voice), 2.0 * kBlock / engine::kAudioSampleRate, 1e-9);

    mixer.setListener(false, /*paused=*/true);
    EXPECT_EQ(mixFrames(kBlock), 0.0f);
    EXPECT_NEAR(mixer.playbackTime(voice), 2.0 * kBlock / engine::kAudioSampleRate, 1e-9);

    mixer.setListener(false, false);
    // Gives the gain a block to glide back up. With 512 frames used before the pause, the next
    // block runs from 768 to 1024, past the clip's end at 1000, but its earlier frames still reach
    // 0.5.
    mixFrames(kBlock);
    EXPECT_NEAR(mixFrames(kBlock), 0.5f, 1e-6f);
}

TEST_F(MixerTest, OwnersStopTogetherAndFreedSlotsCannotBeReached) {
    // The third argument is the owner's id, which lets several voices be stopped or queried
    // together.
    auto a = mixer.play(constantClip(1000), {}, 7);
    auto b = mixer.play(constantClip(1000), {}, 7);
    auto other = mixer.play(constantClip(1000), {}, 8);
    EXPECT_NEAR(mixFrames(16), 1.0f, 1e-6f);  // three voices of 0.5, clipped to full scale
    mixer.stopOwner(7);
    // Checked before any mixing: a stopped voice no longer counts as playing, even if its slot has
    // not been released.
    EXPECT_FALSE(mixer.isOwnerPlaying(7));
    EXPECT_TRUE(mixer.isPlaying(other));
    mixer.releaseFinished();
    // A new voice reuses a freed slot; the old ids stay dead.
    auto c = mixer.play(constantClip(1000), {}, 9);
    EXPECT_FALSE(mixer.isPlaying(a));
    EXPECT_FALSE(mixer.isPlaying(b));
    EXPECT_TRUE(mixer.isPlaying(c));
    // The old and new voices can share a slot, so an id must carry more than the slot's number to
    // be recognised as stale.
    mixer.stop(a);  // stale: must not stop c
    EXPECT_TRUE(mixer.isPlaying(c));
}

TEST_F(MixerTest, FullPoolAndEmptyClipsStartNothing) {
    engine::log::Capture capture;
    EXPECT_FALSE(mixer.play(nullptr, {}));
    EXPECT_FALSE(mixer.play(constantClip(0), {}));
    // Nothing is mixed in this loop, so no voice can finish and make room before the pool is full.
    for (int i = 0; i < AudioMixer::kMaxVoices; ++i) ASSERT_TRUE(mixer.play(constantClip(10), {}));
    EXPECT_FALSE(mixer.play(constantClip(10), {}));
    EXPECT_FALSE(mixer.play(constantClip(10), {}));
    // Four refusals, for a null clip, an empty clip and twice a full pool, log one warning between
    // them.
    EXPECT_EQ(capture.count(engine::log::Level::Warning), 1u);
}

TEST_F(MixerTest, OutOfRangeParametersAreKeptSafe) {
    auto voice = mixer.play(constantClip(1000), VoiceParams{.volume = 5, .pitch = -3, .group = 99});
    // Unlimited, a volume of 5 would give 2.5 and be clipped to 1.0. At 0.5 the limit on the
    // volume itself is shown, and a voice standing still keeps sounding its current sample.
    EXPECT_NEAR(mixFrames(16), 0.5f, 1e-6f);             // volume at most 1, the root group
    EXPECT_NEAR(mixer.playbackTime(voice), 0.0, 1e-12);  // negative pitch stands still
}

TEST(MixerLayout, ConfigureBuildsTheTreeAndRejectsBadLayouts) {
    AudioMixer mixer;
    std::string error;
    engine::AudioMixerDef good;
    good.groups = {{"Master", "", "Vol", 0},
                   {"Music", "Master", "MusicVol", -6},
                   {"Stingers", "Music", "StingVol", -6}};
    ASSERT_TRUE(mixer.configure(good, error)) << error;
    EXPECT_EQ(mixer.groupCount(), 3);
    // Gains multiply down the whole chain: 0 dB, -6 dB and -6 dB make -12 dB, or 0.251.
    EXPECT_NEAR(mixer.groupGain(mixer.findGroup("Stingers")), 0.251f, 1e-3f);
    // A configured layout replaces the default groups instead of adding to them.
    EXPECT_EQ(mixer.findGroup("SFX"), -1);

    struct Case {
        std::vector<engine::AudioGroupDef> groups;
        std::string error;
    };
    const Case cases[] = {
        {{}, "a mixer needs at least one group"},
        {{{"Master", "Root", "", 0}}, "the first group Master is the root and has no parent"},
        {{{"Master", "", "", 0}, {"Music", "Nope", "", 0}},
         "group Music: its parent \"Nope\" is not a group listed before it"},
        {{{"Master", "", "", 0}, {"Master", "Master", "", 0}}, "two groups are named Master"},
        {{{"Master", "", "V", 0}, {"Music", "Master", "V", 0}}, "two groups expose V"},
        {{{"", "", "", 0}}, "group 0 has no name"},
    };
    // All bad layouts go to the mixer that already holds the good one, so a configure that changed
    // anything before failing would show in the group count at the end.
    for (const Case& c : cases) {
        engine::AudioMixerDef bad;
        bad.groups = c.groups;
        EXPECT_FALSE(mixer.configure(bad, error));
        EXPECT_EQ(error, c.error);
    }
    EXPECT_EQ(mixer.groupCount(), 3);  // the last good layout stays
}

}  // namespace
