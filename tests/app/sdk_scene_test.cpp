// The shipped scene's SDK object: the facade reaches its adapter, whose cohort, ads controller
// and frequency cap are wired and configured, and the analytics start before the first frame.
#include <gtest/gtest.h>

#include "app/runtime.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/analytics.h"
#include "sdk/ads/quill_ads_controller.h"
#include "sdk/ads/quill_ads_frequencies_manager.h"
#include "sdk/brio/meta_brio.h"
#include "sdk/brio/quill_brio_adapter.h"
#include "sdk/cohorts/toolkit_ab_cohort_provider.h"

namespace {

TEST(SdkScene, TheShippedSceneWiresTheFacade) {
    deflect::app::Options options;
    options.headless = true;
    options.frames = 0;
    options.dataDir = ::testing::TempDir() + "deflect-sdk-scene";
    // Created before the runtime, so the counts at the end cover its construction and start as
    // well as the frame.
    engine::log::Capture capture;
    deflect::app::Runtime runtime(options);
    std::string error;
    ASSERT_TRUE(runtime.start(error)) << error;
    runtime.runFrames(1);
    engine::Scene& scene = runtime.scene();
    sdk::MetaBrio* brio = sdk::MetaBrio::Instance(scene);
    // The facade, its adapter and the adapter's parts are each asserted before the next step reads
    // through them, so a broken link in the scene ends the test with a message instead of a null
    // dereference.
    ASSERT_NE(brio, nullptr);
    sdk::QuillBrioAdapter* adapter = brio->source.get();
    ASSERT_NE(adapter, nullptr);
    ASSERT_TRUE(adapter->cohortProvider && adapter->quillAdsController);
    sdk::QuillAdsFrequenciesManager* frequencies = adapter->quillAdsFrequenciesManager.get();
    ASSERT_TRUE(frequencies && frequencies->quillBrioDef);
    EXPECT_EQ(frequencies->quillBrioDef->maxNoAdsGames, 3);
    // Exact comparison works here because a float holds 90 without rounding.
    EXPECT_EQ(frequencies->quillBrioDef->minDelayBetweenAds, 90.0f);
    EXPECT_TRUE(frequencies->quillBrioDef->testMode);
    EXPECT_EQ(brio->GetAbTests(), std::vector<std::string>{"Control"});
    EXPECT_TRUE(engine::analytics(scene).initialized());
    // A reference that fails to resolve but is merely logged would pass the checks above;
    // requiring zero errors and zero warnings catches it.
    EXPECT_EQ(capture.count(engine::log::Level::Error), 0u);
    EXPECT_EQ(capture.count(engine::log::Level::Warning), 0u);
}

}  // namespace
