// The ad panels drawn as a player sees them; DEFLECT_UI_PICTURES=docs/ads keeps the pictures
// (interstitial.png, rewarded.png, banner.png).
#include <gtest/gtest.h>

#include "../../engine/ui/ui_offscreen.h"
#include "ad_panels_world.h"
#include "toolkit/ui/ui_utils.h"

namespace engine {
namespace {

constexpr float kFrame = 1 / 60.0f;

class AdPanelsPicture : public UiPicture {
protected:
    void run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) scene.frame(kFrame);
    }
    void TearDown() override {
        scene.removeSystem(network);
        scene.setService<AdNetwork>(nullptr);
        UiPicture::TearDown();
    }
    // The panels on a started network, then `placement` shown for `seconds` and drawn.
    void show(const char* placement, float seconds) {
        run(0.1f);
        network.show(placement);
        run(seconds);
        frame();
    }
    // Rows from the top of the picture, for a layout given from the bottom.
    static int fromTop(int yFromBottom) { return kHeight - 1 - yFromBottom; }

    LocalAdNetwork network{sdk::testing_ads::instantAds()};
    sdk::testing_ads::AdPanels panels{scene, assets, network};
};

TEST_F(AdPanelsPicture, TheInterstitialCoversTheScreenWithItsCountdownThenItsCloseButton) {
    show("video", 1.2f);
    // The poster over the dark backdrop; no close button yet.
    expectColor(150, fromTop(600), {237, 115, 51}, "the poster", 8);
    expectColor(40, fromTop(100), {12, 15, 22}, "the backdrop", 8);
    expectColor(970, 110, {12, 15, 22}, "no close button before the skip time", 8);
    EXPECT_TRUE(toolkit::UIUtils::IsInputBlocked(scene, {540, 960})) << "touches stay off the game";
    run(2.2f);
    frame();
    expectColor(1000, 110, {242, 242, 242}, "the close button", 12);
    save("interstitial.png");
}

TEST_F(AdPanelsPicture, TheRewardedPanelFillsItsGaugeAsTheVideoRuns) {
    show("rewardedVideo", 2.5f);
    expectColor(150, fromTop(600), {51, 140, 242}, "the poster", 8);
    const int gaugeRow = fromTop(960 - 640);
    expectColor(200, gaugeRow, {255, 199, 51}, "the gauge's filled half", 10);
    EXPECT_LT(at(900, gaugeRow).r, 120) << "the gauge's empty half";
    save("rewarded.png");
}

TEST_F(AdPanelsPicture, TheBannerIsAStripAtTheBottomCentre) {
    run(0.1f);
    network.loadBanner(
        "banner", [] {}, [](const std::string&) {});
    run(0.1f);
    network.showBanner("banner");
    run(0.05f);
    frame();
    expectColor(60, fromTop(40), {250, 204, 64}, "the strip", 8);
    expectColor(540, fromTop(400), {0, 0, 0}, "the game above it", 3);
    save("banner.png");
}

}  // namespace
}  // namespace engine
