/*
 * Checks how InputRecorder replaces an existing recording: the old text must stay readable until
 * close succeeds, and a failed write must leave it unchanged. The fixture starts each test with a
 * directory holding one older file, and the tests open a recorder on that same path, then close or
 * destroy it and read the file back. Failures are injected by keeping a SimulatedWriteFailure
 * alive while the recorder finishes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/core/log.h"
#include "engine/input/input_recorder.h"
#include "engine/platform/write_failure.h"

namespace engine {
namespace {

class RecordingWrite : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::ofstream(file) << "an older recording\n";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string contents() const {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    size_t filesInDir() const {
        // The empty braces become a default-constructed directory_iterator, which is the end
        // iterator, so the distance is the number of entries.
        return size_t(std::distance(std::filesystem::directory_iterator(dir), {}));
    }
    void recordSome(InputRecorder& recorder) {
        InputEvent down;
        down.type = InputEventType::Down;
        down.position = Vec2(270, 480);
        for (int frame = 0; frame < 5000; ++frame) recorder.record(frame, down);
    }

    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) / "deflect-recording-write";
    const std::filesystem::path file = dir / "run.txt";
};

TEST_F(RecordingWrite, TheRecordingTakesItsPlaceWhenClosed) {
    InputRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.open(file, error)) << error;
    recordSome(recorder);
    EXPECT_EQ(contents(), "an older recording\n");
    ASSERT_TRUE(recorder.close(error)) << error;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(contents().rfind("# deflect input 1\n0 down 0 270 480\n", 0), 0u);
    EXPECT_EQ(filesInDir(), 1u);
}

TEST_F(RecordingWrite, AFullDiskIsReportedAndLeavesNoTruncatedRecording) {
    for (WriteStep step : {WriteStep::Write, WriteStep::Sync, WriteStep::Close}) {
        InputRecorder recorder;
        std::string error;
        ASSERT_TRUE(recorder.open(file, error)) << error;
        // Made after open so that opening succeeds; it lives to the end of the pass and so covers
        // close.
        SimulatedWriteFailure full(step, ENOSPC);
        recordSome(recorder);
        EXPECT_FALSE(recorder.close(error));
        EXPECT_EQ(error, "input recording not saved: cannot write " + file.string() +
                             ": No space left on device");
        EXPECT_EQ(contents(), "an older recording\n");
        EXPECT_EQ(filesInDir(), 1u) << "no temporary file left";
    }
}

TEST_F(RecordingWrite, ARecorderDestroyedUnclosedStillSavesOrSaysWhyNot) {
    std::string error;
    auto recorder = std::make_unique<InputRecorder>();
    ASSERT_TRUE(recorder->open(file, error)) << error;
    recordSome(*recorder);
    {
        log::Capture capture;
        SimulatedWriteFailure full(WriteStep::Write, ENOSPC);
        recorder.reset();
        // A destructor has no error argument to fill, so the failure must show up as one logged
        // error.
        EXPECT_EQ(capture.count(log::Level::Error), 1u);
    }
    EXPECT_EQ(contents(), "an older recording\n");

    recorder = std::make_unique<InputRecorder>();
    ASSERT_TRUE(recorder->open(file, error)) << error;
    recorder.reset();
    // With no events recorded, the header alone still replaces the older file.
    EXPECT_EQ(contents(), "# deflect input 1\n");
}

}  // namespace
}  // namespace engine
