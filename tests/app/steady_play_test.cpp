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
