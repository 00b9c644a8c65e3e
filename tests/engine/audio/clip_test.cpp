// WAV clips: reading, conversion to the mixer's format, the cache, and clip fields in data.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_format.h"
#include "engine/audio/audio_synth.h"
#include "engine/core/assets.h"
#include "engine/core/fields.h"
#include "engine/core/json_file.h"
#include "engine/core/log.h"

namespace {

// The smallest record with a clip field: visitFields ties the key "clip" to the reference, so
// readRecord can fill it from JSON.
struct ClipHolder {
    engine::AssetRef<engine::AudioClip> clip;
    void visitFields(engine::FieldVisitor& v) { engine::visit(v, "clip", clip); }
};

// Gives each test its own folder with an audio subfolder. The test's name is part of the folder's
// name, so tests running side by side do not touch each other's files.
struct ClipTest : testing::Test {
    std::filesystem::path dir;
    void SetUp() override {
        dir =
            std::filesystem::temp_directory_path() /
            ("deflect_audio_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short never reached TearDown, so its leftovers are removed before the
        // folder is made.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "audio");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // A 16-bit PCM file at any rate and channel count.
    void writePcm16(const std::string& path, int rate, int channels,
                    const std::vector<int16_t>& samples) {
        std::ofstream out(dir / path, std::ios::binary);
        // Writes the lowest byte first by shifting, whatever the host's byte order: 48000 (0xBB80)
        // in four bytes goes out as 80 BB 00 00.
        auto le = [&](uint32_t v, int bytes) {
            for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
        };
        const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
        out.write("RIFF", 4);
        // The RIFF size leaves out its own 8 bytes of tag and size: the 44-byte header counts as
        // 36, plus the data.
        le(36 + data, 4);
        out.write("WAVEfmt ", 8);
        le(16, 4);
        le(1, 2);
        le(channels, 2);
        le(rate, 4);
        // Bytes per second, then bytes per frame: 44100 Hz in stereo gives 176400 and 4.
        le(rate * channels * 2, 4);
        le(channels * 2, 2);
        le(16, 2);
        out.write("data", 4);
        le(data, 4);
        for (int16_t s : samples) le(static_cast<uint16_t>(s), 2);
    }
};

TEST_F(ClipTest, SavedClipReadsBackWithTheSameSamples) {
    auto tone = engine::synthTone("beep", {.frequency = 1000, .duration = 0.05f});
    std::string error;
    ASSERT_TRUE(engine::saveWav(*tone, dir / "audio/beep.wav", error)) << error;
    engine::Assets assets(dir);
    auto clip = engine::AudioClip::loadWav(assets, "audio/beep.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "beep");
    EXPECT_EQ(clip->channels(), 1);
    ASSERT_EQ(clip->frames(), tone->frames());
    // Samples pass through 16 bits in the file, so they come back rounded; the tolerance is about
    // two 16-bit steps.
    for (size_t i = 0; i < clip->frames(); ++i)
        ASSERT_NEAR(clip->samples()[i], tone->samples()[i], 1.0f / 16000) << i;
    // Cached by path, however the path is spelled.
    EXPECT_EQ(engine::AudioClip::loadWav(assets, "audio/./beep.wav"), clip);
}

TEST_F(ClipTest, EachAssetsFolderKeepsItsOwnClipCache) {
    std::string error;
    ASSERT_TRUE(engine::saveWav(*engine::synthSilence("quiet", 0.1f), dir / "audio/q.wav", error));
    engine::Assets first(dir), second(dir);
    auto clip = engine::AudioClip::loadWav(first, "audio/q.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(engine::AudioClip::loadWav(first, "audio/q.wav"), clip);
    // These compare pointers, not samples: the same file read through another Assets gives another
    // clip object.
    EXPECT_NE(engine::AudioClip::loadWav(second, "audio/q.wav"), clip);
    // Clearing one folder's cache reads the file again there, and only there.
    ASSERT_TRUE(engine::saveWav(*engine::synthSilence("quiet", 0.2f), dir / "audio/q.wav", error));
    // The file now holds 0.2 s, but second cached the 0.1 s clip above and still returns it. It
    // has to be fetched before first.clear() so that the later comparison shows the clear left
    // second alone.
    auto kept = engine::AudioClip::loadWav(second, "audio/q.wav");
    first.clear();
    auto reread = engine::AudioClip::loadWav(first, "audio/q.wav");
    ASSERT_TRUE(reread);
    // 0.2 s at 48000 Hz; the clip kept by second still has the 4800 frames of 0.1 s.
    EXPECT_EQ(reread->frames(), 9600u);
    EXPECT_EQ(engine::AudioClip::loadWav(second, "audio/q.wav"), kept);
    EXPECT_EQ(kept->frames(), 4800u);
}

TEST_F(ClipTest, OtherRatesAndChannelCountsAreConverted) {
    struct Case {
        int rate;
        int channels;
        size_t inputFrames;
        int expectedChannels;
    };
    // The first two cases change the rate, the second keeping its stereo; the last has the mixer's
    // rate already and only folds four channels to two.
    const Case cases[] = {{24000, 1, 2400, 1}, {44100, 2, 4410, 2}, {48000, 4, 480, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz x" + std::to_string(c.channels));
        // 16384 is half of the 16-bit range's 32768, so every sample should read back as about
        // 0.5.
        writePcm16("audio/in.wav", c.rate, c.channels,
                   std::vector<int16_t>(c.inputFrames * c.channels, 16384));
        std::string error;
        auto clip = engine::AudioClip::readWav(dir / "audio/in.wav", error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->channels(), c.expectedChannels);
        const double seconds = static_cast<double>(c.inputFrames) / c.rate;
        // Resampling may add or drop a few frames at the ends; 0.002 s allows 96 of them at 48000
        // Hz.
        EXPECT_NEAR(clip->length(), seconds, 0.002);
        // Steady level in the middle, whatever filtering the conversion does at the edges.
        // (Folding four channels to two may mix them at any weight.)
        EXPECT_NEAR(clip->samples()[clip->samples().size() / 2], 0.5f,
                    c.channels > 2 ? 0.3f : 0.01f);
    }
}

TEST_F(ClipTest, MissingOrBrokenFilesFailWithTheirPath) {
    engine::Assets assets(dir);
    { std::ofstream(dir / "audio/junk.wav") << "not a wav file"; }
    for (const char* path : {"audio/missing.wav", "audio/junk.wav"}) {
        // Made anew for each path, so the count of one error belongs to this load alone.
        engine::log::Capture capture;
        EXPECT_EQ(engine::AudioClip::loadWav(assets, path), nullptr);
        ASSERT_EQ(capture.count(engine::log::Level::Error), 1u);
        // rfind with position 0 can match only at the start, so this checks that the message
        // begins with the path.
        EXPECT_EQ(capture.texts(engine::log::Level::Error)[0].rfind(std::string(path) + ": ", 0),
                  0u);
    }
}

TEST_F(ClipTest, ClipFieldsInDataLoadWavFiles) {
    std::string error;
    ASSERT_TRUE(engine::saveWav(*engine::synthSilence("quiet", 0.1f), dir / "audio/q.wav", error));
    engine::Assets assets(dir);
    ClipHolder holder;
    // The path in the JSON is relative to the folder that assets was given, and the clip is loaded
    // while the record is read.
    ASSERT_TRUE(engine::readRecord(
        *engine::parseJson(R"({"clip": "audio/q.wav"})", error), assets,
        [&](engine::FieldVisitor& v) { holder.visitFields(v); }, error))
        << error;
    ASSERT_TRUE(holder.clip);
    EXPECT_EQ(holder.clip.path(), "audio/q.wav");
    EXPECT_EQ(holder.clip->frames(), 4800u);

    // A clip that cannot be loaded fails the whole record, and the error names the path so that
    // the bad entry can be found in the data.
    EXPECT_FALSE(engine::readRecord(
        *engine::parseJson(R"({"clip": "audio/none.wav"})", error), assets,
        [&](engine::FieldVisitor& v) { holder.visitFields(v); }, error));
    EXPECT_NE(error.find("audio/none.wav"), std::string::npos) << error;
}

}  // namespace
