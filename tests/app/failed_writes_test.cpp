/*
 * Runs the whole program with each request that writes a file, and makes the write fail: first by
 * simulated errors at single steps of the write, then on a small disk that is really full. Both
 * tests go through the same table of commands and expected messages, built for whichever folder
 * the output goes to. A failed write has to end in exit code 1, one line on stderr and no file
 * left behind. Entries that need a GPU are passed over where no offscreen display opens.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app_folder.h"
#include "engine/platform/write_failure.h"
#include "engine/render/display.h"
#include "run_app.h"
#include "tests/support/small_filesystem.h"

namespace {

using testing_app::runApp;

// The display is tried once per process; later calls return the remembered answer and reason.
bool offscreenAvailable(std::string& why) {
    // Declared before the flag, because the lambda that sets the flag writes the reason here.
    static std::string reason;
    static const bool available = [] {
        return engine::openDisplay({engine::VideoMode::Offscreen, 54, 96}, reason) != nullptr;
    }();
    why = reason;
    return available;
}

// The two files a run writes on request: a recording of the input (of a replayed script, so
// there are events) and the last frame (offscreen, where there is a GPU).
class FailedWrites : public testing_app::AppFolderTest {
protected:
    struct Write {
        std::string what;
        std::filesystem::path file;
        std::vector<std::string> args;
        std::string failure;  // the one line a failed write gives, before the reason
        bool needsGpu;
    };

    void SetUp() override {
        AppFolderTest::SetUp();
        // The last event is on frame 9 and the recording run lasts 12 frames, so the whole script
        // is played and recorded.
        std::ofstream(dir / "script.txt") << "# deflect input 1\n3 down 0 270 480\n4 move 0 280 "
                                             "470\n9 up 0 290 460\n";
    }
    std::vector<Write> writesInto(const std::filesystem::path& folder) const {
        // The data folder stays outside the output folder: the tests count what is left there, and
        // on the full disk only the requested file may fail.
        const auto data = (dir / "data").string();
        const auto recording = folder / "run.txt", shot = folder / "last.png",
                   preview = folder / "pockets.png";
        return {
            {"recording",
             recording,
             {"--headless", "--frames", "12", "--data-dir", data, "--input-script",
              (dir / "script.txt").string(), "--record-input", recording.string()},
             "deflect: input recording not saved: cannot write " + recording.string(),
             false},
            {"screenshot",
             shot,
             {"--offscreen", "--frames", "2", "--data-dir", data, "--screenshot", shot.string()},
             "deflect: no screenshot: cannot write " + shot.string(),
             true},
            {"section preview",
             preview,
             {"--preview-section", "pockets", "--data-dir", data, "--screenshot", preview.string()},
             "deflect: cannot write " + preview.string(),
             true},
        };
    }
    // Exit code, and the program's own lines on stderr.
    std::pair<int, std::vector<std::string>> run(const std::vector<std::string>& args) {
        // The capture spans just this run; fetching the text ends it, so each run sees only its
        // own lines.
        testing::internal::CaptureStderr();
        const int code = runApp(args);
        return {code, programLines(testing::internal::GetCapturedStderr())};
    }
};

TEST_F(FailedWrites, AWriteThatFailsIsOneErrorExitOneAndNoFile) {
    std::string noGpu;
    const bool gpu = offscreenAvailable(noGpu);
    const auto folder = dir / "out";
    std::filesystem::create_directories(folder);
    for (const Write& w : writesInto(folder)) {
        SCOPED_TRACE(w.what);
        if (w.needsGpu && !gpu) continue;
        for (auto step : {engine::WriteStep::Write, engine::WriteStep::Sync,
                          engine::WriteStep::Close, engine::WriteStep::Rename}) {
            // Lives for one pass of the loop, so each step fails alone and the run after the loop
            // writes normally.
            engine::SimulatedWriteFailure full(step, ENOSPC);
            const auto [code, lines] = run(w.args);
            EXPECT_EQ(code, 1);
            EXPECT_EQ(lines, std::vector<std::string>{w.failure + ": No space left on device"});
            // Checking the folder, not just the file's own name, also catches a temporary file
            // left from before the rename.
            EXPECT_TRUE(std::filesystem::is_empty(folder)) << "no partial file";
        }
        // The same command without the failure has to succeed, which shows that the errors above
        // came from the simulated step and not from the arguments.
        const auto [code, lines] = run(w.args);
        EXPECT_EQ(code, 0);
        EXPECT_TRUE(lines.empty());
        EXPECT_TRUE(std::filesystem::exists(w.file));
        // The next entry expects to find the folder empty.
        std::filesystem::remove(w.file);
    }
    // Skipped only at the end, so that the recording is tested even without a GPU.
    if (!gpu) GTEST_SKIP() << "screenshots not tried: " << noGpu;
}

TEST_F(FailedWrites, OnAFullDisk) {
    testing_support::SmallFilesystem disk;
    std::string why;
    if (!disk.mount(dir / "disk", 16 * 1024, why)) GTEST_SKIP() << why;
    // Filled before the program runs, so that its write meets a disk with no room left.
    ASSERT_TRUE(disk.fill(why)) << why;
    const bool gpu = offscreenAvailable(why);
    for (const Write& w : writesInto(disk.folder())) {
        SCOPED_TRACE(w.what);
        if (w.needsGpu && !gpu) continue;
        const auto [code, lines] = run(w.args);
        EXPECT_EQ(code, 1);
        EXPECT_EQ(lines, std::vector<std::string>{w.failure + ": No space left on device"});
        EXPECT_FALSE(std::filesystem::exists(w.file));
        // The default-made iterator is the end of the listing, so this counts entries: one more
        // than the filler would be a partial file.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(disk.folder()), {}), 1)
            << "only the filler";
    }
}

}  // namespace
