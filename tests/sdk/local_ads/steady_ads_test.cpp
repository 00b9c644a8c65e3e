// The ads add nothing to a steady frame: with the banner shown, an ad loading and the provider
// waiting for its show's result, a frame allocates nothing.
#include <gtest/gtest.h>

#include "ad_panels_world.h"
#include "engine/core/content_folder.h"
#include "engine/core/log.h"
#include "sdk/ads/quill_orrin_ads_provider.h"
#include "tests/support/alloc_counter.h"

namespace sdk {
namespace {

constexpr float kFrame = 1 / 60.0f;

TEST(SteadyAds, AFrameWithTheBannerShownAndAnAdLoadingAllocatesNothing) {
    engine::log::Capture logs;
    engine::Assets assets(engine::defaultContentDir());
    engine::LocalAdsConfig config = testing_ads::instantAds();
    config.loadLatency = 0.5f;
    config.autoCloseAfter = 0;
    engine::LocalAdNetwork network(config);
    engine::Scene scene(&assets);
    testing_ads::AdPanels panels(scene, assets, network, false);
    auto def = std::make_shared<QuillBrioDef>();
    def->desktopConf.gameId = "steady";
    engine::GameObject& object = scene.createObject("Provider");
    object.setActive(false);
    QuillOrrinAdsProvider& provider = object.addComponent<QuillOrrinAdsProvider>();
    provider.quillBrioDef = engine::AssetRef<QuillBrioDef>(def, "QuillBrio.json");
    object.setActive(true);
    const auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) scene.frame(kFrame);
    };
    provider.ShowBanner();
    run(120);
    ASSERT_TRUE(network.bannerVisible());
    ASSERT_TRUE(panels.presenter->banner->activeSelf());

    // The next interstitial takes long to load.
    config.loadLatency = 1000;
    network.setConfig(config);
    int results = 0;
    provider.ShowInterstitialAd([&](AdResult) { ++results; });
    run(240);  // closed by itself once it may be
    ASSERT_EQ(results, 1);
    ASSERT_FALSE(network.isReady("video"));

    testing_support::AllocationScope scope;
    run(300);
    EXPECT_EQ(scope.count(), 0u);
    EXPECT_TRUE(network.bannerVisible());
}

}  // namespace
}  // namespace sdk
