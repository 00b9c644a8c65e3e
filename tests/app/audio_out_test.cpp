// --audio-out: the sound of a headless run in a WAV file, each sound in the frames it was
// played in.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/runtime.h"
#include "engine/audio/audio_format.h"
#include "engine/core/assets.h"
#include "engine/core/scene.h"
#include "engine/platform/vibrator.h"
#include "game/enemies/ai_controller.h"
#include "game/flow/run/core_controller.h"
#include "game/flow/shell/game_setup.h"
#include "tests/app/duel_content.h"
#include "tests/app/run_app.h"
#include "tests/support/test_folder.h"
#include "toolkit/device/audio_manager.h"
#include "toolkit/device/sfx.h"
#include "toolkit/device/vibration_manager.h"

namespace {

constexpr size_t kFramesPerGameFrame = engine::kAudioSampleRate / 60;  // 800

// The left channel of a 16-bit stereo WAV file as written by --audio-out.
std::vector<std::int16_t> leftChannel(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string wav = bytes.str();
    std::vector<std::int16_t> left;
    for (size_t at = 44; at + 4 <= wav.size(); at += 4) {
        std::int16_t sample;
        std::memcpy(&sample, wav.data() + at, 2);
        left.push_back(sample);
    }
    return left;
}

// Index of the first sample louder than `threshold`, or the size when there is none.
size_t firstSound(const std::vector<std::int16_t>& samples, size_t from = 0, int threshold = 30) {
    for (size_t i = from; i < samples.size(); ++i)
        if (std::abs(samples[i]) > threshold) return i;
    return samples.size();
}

TEST(AudioOut, APlayedSoundIsHeardFromTheFrameItWasPlayedIn) {
    const auto dir = testing_support::freshTestFolder("deflect-audio-out-");
    deflect::app::Options options;
    options.headless = true;
    options.frames = 60;
    options.dataDir = (dir / "data").string();
    options.audioOut = (dir / "run.wav").string();
    {
        deflect::app::Runtime runtime(options);
        std::string error;
        ASSERT_TRUE(runtime.start(error)) << error;
        toolkit::AudioManager* audio = toolkit::AudioManager::Instance(runtime.scene());
        ASSERT_NE(audio, nullptr);
        ASSERT_TRUE(audio->currentMusicSource);  // the menu's music, faded in
        audio->SetMusicEnabled(false);
        runtime.runFrames(30);
        toolkit::SFX hit;
        std::string clipError;
        ASSERT_TRUE(hit.clip.resolve(runtime.scene().assets(), "audio/hit.json", clipError));
        engine::GameObject& speaker = runtime.scene().createObject("Speaker");
        ASSERT_NE(hit.Play(speaker.transform()), nullptr);
        runtime.runFrames(30);
        ::testing::internal::CaptureStdout();
        EXPECT_TRUE(runtime.finish());
        EXPECT_NE(::testing::internal::GetCapturedStdout().find("sound written"),
                  std::string::npos);
    }
    const std::vector<std::int16_t> left = leftChannel(dir / "run.wav");
    ASSERT_EQ(left.size(), 60 * kFramesPerGameFrame);
    // Silent until the 31st frame, whose audio begins with the hit; the hit lasts 0.12 s.
    const size_t start = firstSound(left);
    EXPECT_GE(start, 30 * kFramesPerGameFrame);
    EXPECT_LT(start, 31 * kFramesPerGameFrame);
    size_t last = start;
    for (size_t i = start; i < left.size(); ++i)
        if (std::abs(left[i]) > 30) last = i;
    EXPECT_NEAR(double(last - start) / engine::kAudioSampleRate, 0.12, 0.02);
    std::filesystem::remove_all(dir);
}

// A replayed run in which the knight walks off the ground into the water: its death is felt
// as a BIG vibration from the frame it died in, and heard as nothing (a fall plays no effect).
TEST(AudioOut, TheKnightsFallIntoTheWaterIsFeltAndPlaysNoSound) {
    const auto dir = testing_support::freshTestFolder("deflect-audio-out-");
    std::ofstream(dir / "water.txt") << "# deflect input 1\n5 down 0 270 300\n6 move 0 150 300\n"
                                        "300 up 0 150 300\n";
    deflect::app::Options options;
    options.headless = true;
    options.level = 0;
    options.frames = 600;
    options.untilResult = true;
    options.inputScript = (dir / "water.txt").string();
    options.dataDir = (dir / "data").string();
    options.audioOut = (dir / "run.wav").string();
    engine::RecordingVibrator phone;
    size_t framesRun = 0;
    {
        deflect::app::Runtime runtime(options);
        std::string error;
        ASSERT_TRUE(runtime.start(error)) << error;
        // The runtime installs its desktop back end; the game's haptics serve its scene.
        EXPECT_NE(
            dynamic_cast<engine::DesktopVibrator*>(runtime.scene().service<engine::Vibrator>()),
            nullptr);
        EXPECT_EQ(toolkit::VibrationManager::CurrentScene(), &runtime.scene());
        runtime.scene().setService<engine::Vibrator>(&phone);
        toolkit::AudioManager::Instance(runtime.scene())->SetMusicEnabled(false);
        ::testing::internal::CaptureStdout();
        const int code = runtime.loop();
        const std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(code, 3) << out;  // lost, as --until-result says
        framesRun = size_t(runtime.scene().time().frameCount);
        EXPECT_EQ(game::runResult(*runtime.game().core), game::RunResult::Lost);
    }
    EXPECT_EQ(toolkit::VibrationManager::CurrentScene(), nullptr) << "the scene went";
    ASSERT_EQ(phone.requests.size(), 1u);
    EXPECT_EQ(phone.requests[0].call, engine::VibratorCall::OneShot);
    EXPECT_EQ(phone.requests[0].milliseconds, 300);
    EXPECT_EQ(phone.requests[0].amplitude, engine::kDefaultAmplitude);
    const std::vector<std::int16_t> left = leftChannel(dir / "run.wav");
    EXPECT_EQ(left.size(), framesRun * kFramesPerGameFrame);
    EXPECT_EQ(firstSound(left), left.size());
    std::filesystem::remove_all(dir);
}

// The duel replayed with the music off: the gunner killed by its own bullet is heard from the
// frame it died in, as its death sound and nothing before it.
TEST(AudioOut, AKillIsHeardFromTheFrameTheEnemyDiedIn) {
    const auto dir = testing_support::freshTestFolder("deflect-audio-out-");
    deflect::app::Options options = testing_app::duelRun(dir);
    options.audioOut = (dir / "run.wav").string();
    size_t killFrame = 0;
    size_t framesRun = 0;
    {
        const testing_app::ScopedContentDir duel(dir / "content");
        deflect::app::Runtime runtime(options);
        std::string error;
        ASSERT_TRUE(runtime.start(error)) << error;
        toolkit::AudioManager::Instance(runtime.scene())->SetMusicEnabled(false);
        const auto* enemies =
            dynamic_cast<const game::AIController*>(runtime.game().core->aiController.get());
        ASSERT_NE(enemies, nullptr);
        for (int frame = 0; frame < 900 && killFrame == 0; ++frame) {
            runtime.runFrames(1);
            if (enemies->AiKilledLevel == 1) killFrame = size_t(runtime.scene().time().frameCount);
        }
        ASSERT_GT(killFrame, 0u) << "the gunner lived";
        runtime.runFrames(60);
        framesRun = size_t(runtime.scene().time().frameCount);
        ::testing::internal::CaptureStdout();
        EXPECT_TRUE(runtime.finish());
        ::testing::internal::GetCapturedStdout();
    }
    const std::vector<std::int16_t> left = leftChannel(dir / "run.wav");
    ASSERT_EQ(left.size(), framesRun * kFramesPerGameFrame);
    // Frame n (counted from 1) mixes samples [(n - 1) * 800, n * 800). The deflection's sound
    // has ended a few frames before; the death's begins in the kill's own frame.
    const size_t killBlock = (killFrame - 1) * kFramesPerGameFrame;
    const size_t start = firstSound(left, killBlock - 3 * kFramesPerGameFrame);
    EXPECT_GE(start, killBlock);
    EXPECT_LT(start, killBlock + kFramesPerGameFrame);
    // It sounds on in every frame for the death's 0.4 s.
    size_t loudFrames = 0;
    while (killFrame + loudFrames < framesRun &&
           firstSound(left, killBlock + loudFrames * kFramesPerGameFrame) <
               killBlock + (loudFrames + 1) * kFramesPerGameFrame)
        ++loudFrames;
    EXPECT_NEAR(double(loudFrames) / 60, 0.4, 0.05);
    std::filesystem::remove_all(dir);
}

TEST(AudioOut, TheRunsMusicIsInTheFile) {
    const auto dir = testing_support::freshTestFolder("deflect-audio-out-");
    const std::string wav = (dir / "music.wav").string();
    ::testing::internal::CaptureStdout();
    const int code = testing_app::runApp({"--headless", "--frames", "120", "--data-dir",
                                          (dir / "data").string(), "--audio-out", wav});
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(out, "deflect: sound written to " + wav + "\n");
    const std::vector<std::int16_t> left = leftChannel(wav);
    ASSERT_EQ(left.size(), 120 * kFramesPerGameFrame);
    // The menu's music fades in over its first second.
    EXPECT_LT(firstSound(left), 20 * kFramesPerGameFrame);
    std::filesystem::remove_all(dir);
}

TEST(AudioOut, AFileThatCannotBeWrittenFailsTheRun) {
    const auto dir = testing_support::freshTestFolder("deflect-audio-out-");
    ::testing::internal::CaptureStderr();
    const int code = testing_app::runApp({"--headless", "--frames", "2", "--data-dir",
                                          (dir / "data").string(), "--audio-out", dir.string()});
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.find("deflect: no sound written: cannot write " + dir.string()),
              std::string::npos)
        << err;
    std::filesystem::remove_all(dir);
}

}  // namespace
