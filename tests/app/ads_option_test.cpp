// The game's own ad network follows config/ads.json and --ads: every path of a rewarded show
// is reachable from the option. Headless, nobody closes an ad: it closes at its end unless the
// option says when.
#include <gtest/gtest.h>

#include <string>

#include "app/runtime.h"
#include "engine/core/log.h"
#include "sdk/ads/quill_orrin_ads_provider.h"

namespace {

TEST(AdsOption, EveryPathOfARewardedShowIsReachableFromTheOption) {
    struct Case {
        const char* ads;
        const char* expected;
    };
    const Case cases[] = {
        {"", "Finished"},        {"close=1", "Skipped"},      {"fail=1", "Failed"},
        {"fill=0", "not ready"}, {"latency=30", "not ready"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ads);
        const engine::log::Capture quiet;
        deflect::app::Options options;
        options.headless = true;
        options.frames = 0;
        options.ads = c.ads;
        options.dataDir = ::testing::TempDir() + "deflect-ads-option";
        deflect::app::Runtime runtime(options);
        std::string error;
        ASSERT_TRUE(runtime.start(error)) << error;
        runtime.runFrames(120);
        auto* provider = runtime.scene().findFirst<sdk::QuillOrrinAdsProvider>();
        ASSERT_NE(provider, nullptr);
        EXPECT_TRUE(provider->orrinAdsIsInitialized);
        if (!provider->RewardedReady()) {
            EXPECT_STREQ(c.expected, "not ready");
            continue;
        }
        std::string got;
        provider->ShowRewardedAd([&](sdk::AdResult r) { got = sdk::adResultName(r); });
        runtime.runFrames(6 * 60);
        EXPECT_EQ(got, c.expected);
    }
}

}  // namespace
