// The game's banner, drawn over the game offscreen (where there is a GPU). With
// DEFLECT_UI_PICTURES=docs/ads the frame is kept as banner_in_game.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/runtime.h"
#include "engine/core/log.h"
#include "engine/render/display.h"
#include "engine/render/png.h"
#include "engine/render/renderer.h"
#include "sdk/ads/quill_orrin_ads_provider.h"

namespace {

TEST(AdBannerInGame, TheBannerIsAStripAtTheBottomCentreOverTheGame) {
    std::string why;
    if (!engine::openDisplay({engine::VideoMode::Offscreen, 54, 96}, why)) GTEST_SKIP() << why;
    const engine::log::Capture quiet;
    deflect::app::Options options;
    options.offscreen = true;
    options.frames = 0;
    options.level = 0;
    options.seed = 1;
    options.dataDir = ::testing::TempDir() + "deflect-banner-in-game";
    deflect::app::Runtime runtime(options);
    std::string error;
    ASSERT_TRUE(runtime.start(error)) << error;
    auto* provider = runtime.scene().findFirst<sdk::QuillOrrinAdsProvider>();
    ASSERT_NE(provider, nullptr);
    provider->ShowBanner();
    runtime.runFrames(120);
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    ASSERT_TRUE(runtime.scene().service<engine::Renderer>()->readPixels(rgba, width, height));
    const auto pixel = [&](int x, int yFromTop) { return &rgba[size_t(yFromTop * width + x) * 4]; };
    // The strip's yellow at the bottom left of the screen, the game's sky-blue water above it.
    const uint8_t* strip = pixel(width / 20, height - height / 100 - 1);
    EXPECT_NEAR(strip[0], 250, 8);
    EXPECT_NEAR(strip[1], 204, 8);
    EXPECT_NEAR(strip[2], 64, 8);
    const uint8_t* above = pixel(width / 20, height - height / 8);
    EXPECT_GT(above[2], above[0] + 40) << "the game shows above the banner";
    if (const char* folder = std::getenv("DEFLECT_UI_PICTURES"); folder && *folder) {
        EXPECT_TRUE(engine::writePng(std::filesystem::path(folder) / "banner_in_game.png", rgba,
                                     width, height, error))
            << error;
    }
}

}  // namespace
