// The capture of the null device's output and the WAV file made from it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/audio_capture.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_format.h"
#include "engine/audio/audio_mixer.h"
#include "tests/engine/audio/audio_test_util.h"
#include "tests/support/alloc_counter.h"
#include "tests/support/test_folder.h"

namespace {

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The bytes are copied with memcpy because a field in the file need not be aligned for T. They are
// taken in the host's own byte order, so the values match the file only on a little-endian
// machine, and at + sizeof(T) must stay within bytes.
template <class T>
T readLe(const std::string& bytes, size_t at) {
    T value;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

TEST(AudioCapture, KeepsEverySampleTheNullDeviceMixesAndWritesThemAsWav) {
    engine::AudioMixer mixer;
    engine::AudioDevice device(mixer);
    engine::AudioCapture capture;
    capture.reserveSeconds(1.0);
    device.setCapture(&capture);
    // At 48000 frames a second this is 12000 frames, so the clip played next covers frames 12000
    // to 16799.
    device.advance(0.25);  // silence
    mixer.play(audio_test::constantClip(4800, 0.5f), {});
    {
        // The scope opens after play, so it counts only what mixing and recording allocate.
        testing_support::AllocationScope scope;
        for (int i = 0; i < 30; ++i) device.advance(1.0 / 60);
        EXPECT_EQ(scope.count(), 0u);  // within the reserved room
    }
    // 0.25 s of silence plus 30 steps of 1/60 s make 0.75 s, or 36000 frames, which fits the one
    // second reserved above.
    ASSERT_EQ(capture.frames(), size_t(0.75 * engine::kAudioSampleRate));
    const auto& s = capture.samples();
    // Samples are interleaved in stereo, so frame n has its left sample at 2 * n.
    EXPECT_EQ(s[2 * 11999], 0.0f);
    EXPECT_FLOAT_EQ(s[2 * 12000], 0.5f);      // left
    EXPECT_FLOAT_EQ(s[2 * 12000 + 1], 0.5f);  // right
    EXPECT_FLOAT_EQ(s[2 * 16799], 0.5f);
    EXPECT_EQ(s[2 * 16800], 0.0f);

    const auto dir = testing_support::freshTestFolder("deflect-capture-");
    std::string error;
    ASSERT_TRUE(capture.writeWav(dir / "out.wav", error)) << error;
    const std::string wav = readAll(dir / "out.wav");
    // A 44-byte header, then two 16-bit samples for each frame.
    ASSERT_EQ(wav.size(), 44 + capture.frames() * 4);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(readLe<std::uint16_t>(wav, 22), 2);  // channels
    EXPECT_EQ(readLe<std::uint32_t>(wav, 24), std::uint32_t(engine::kAudioSampleRate));
    EXPECT_EQ(readLe<std::int16_t>(wav, 44 + 12000 * 4), 16384);  // 0.5 of full scale, rounded
    EXPECT_EQ(readLe<std::int16_t>(wav, 44 + 11999 * 4), 0);

    // Detached: nothing more is kept.
    device.setCapture(nullptr);
    device.advance(0.1);
    EXPECT_EQ(capture.frames(), size_t(0.75 * engine::kAudioSampleRate));

    // A file that cannot be written says why.
    EXPECT_FALSE(capture.writeWav(dir, error));
    // The path given is the folder itself, which cannot be opened as a file.
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

}  // namespace
