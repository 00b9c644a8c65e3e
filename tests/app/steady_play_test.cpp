#include <gtest/gtest.h>

#include "app/runtime.h"
#include "tests/support/alloc_counter.h"

namespace {

TEST(SteadyPlay, TheWarmedUpGameRunsFramesWithoutHeapAllocations) {
    deflect::app::Options options;
    options.headless = true;
    options.frames = 0;
    options.dataDir = ::testing::TempDir() + "deflect-steady";
    deflect::app::Runtime runtime(options);
    std::string error;
    ASSERT_TRUE(runtime.start(error)) << error;
    runtime.runFrames(60);  // the first frames settle bodies and caches
    testing_support::AllocationScope scope;
    runtime.runFrames(120);
    EXPECT_EQ(scope.count(), 0u);
}

}  // namespace

#include <fstream>
#include <sstream>

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(InputReplay, AReplayedScriptIsRecordedBackInTheSameFrames) {
    const std::string dir = ::testing::TempDir();
    const std::string script = dir + "deflect-script.txt";
    const std::string recorded = dir + "deflect-recorded.txt";
    std::ofstream(script) << "# deflect input 1\n3 down 0 270 480\n4 move 0 280 470\n4 move 0 290 "
                             "460\n9 up 0 290 460\n";

    deflect::app::Options options;
    options.headless = true;
    options.frames = 12;
    options.dataDir = dir + "deflect-replay";
    options.inputScript = script;
    options.recordInput = recorded;
    {
        deflect::app::Runtime runtime(options);
        std::string error;
        ASSERT_TRUE(runtime.start(error)) << error;
        EXPECT_EQ(runtime.loop(), 0);
    }
    EXPECT_EQ(readFile(recorded), readFile(script));
}

}  // namespace
