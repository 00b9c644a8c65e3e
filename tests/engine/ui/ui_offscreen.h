/*
 * Opens one offscreen display for a whole test suite, then gives each test its own scene, renderer
 * and UI system on it. A test builds its elements, calls frame() to draw and read the picture
 * back, then checks single pixels or saves the picture. The pixel helpers all read the buffer that
 * frame() filled, so nothing can be checked before the first frame.
 */
#pragma once
// A fixture drawing a UI scene offscreen over a cleared picture (UiOffscreen: 270 x 480 pixels,
// a quarter of the reference resolution; UiPicture: the whole reference resolution); every
// test skips when EGL surfaceless is missing. Pictures go to
// the test's temporary folder, or to DEFLECT_UI_PICTURES when it names a folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/content_folder.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/png.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"

namespace engine {

// The display and the skip reason are static members of a template, so each picture size has its
// own pair.
template <int W, int H>
class UiOffscreenAt : public ::testing::Test {
protected:
    static constexpr int kWidth = W;
    static constexpr int kHeight = H;
    struct Rgb {
        int r, g, b;
    };

    static void SetUpTestSuite() {
        std::string error;
        display_ = openDisplay({VideoMode::Offscreen, kWidth, kHeight}, error).release();
        // A failed opening leaves display_ null, and the kept text becomes the message of each
        // skipped test.
        if (!display_) skipReason_ = new std::string(error);
    }
    static void TearDownTestSuite() {
        delete display_;
        display_ = nullptr;
    }
    UiOffscreenAt() : assets(defaultContentDir()) {}
    void SetUp() override {
        if (!display_) GTEST_SKIP() << *skipReason_;
        renderer = std::make_unique<Renderer>(display_);
        ui = std::make_unique<UiSystem>(display_, assets);
        ASSERT_TRUE(ui->hasGpu());
        scene.addSystem(*renderer);
        scene.addSystem(*ui);
        Camera& camera = scene.createObject("Camera").addComponent<Camera>();
        // Opaque black makes blended colours easy to predict: blue at alpha 0.5 over it reads
        // about 128.
        camera.clearFlags = CameraClear::SolidColor;
        camera.backgroundColor = Color(0, 0, 0, 1);
    }
    void TearDown() override {
        // TearDown also runs after a skipped SetUp, when no renderer or UI system was made.
        if (!renderer) return;
        // The scene outlives both systems, so they leave it before they are destroyed.
        scene.removeSystem(*ui);
        scene.removeSystem(*renderer);
        ui.reset();
        renderer.reset();
    }

    void frame() {
        pixels_.clear();
        scene.frame(1 / 60.0f);
        display_->present();
        int w = 0, h = 0;
        ASSERT_TRUE(renderer->readPixels(pixels_, w, h));
    }
    Rgb at(int x, int yFromTop) const {
        // Four bytes a pixel, top row first: at 270 wide, (5, 430) starts at byte (430 * 270 + 5)
        // * 4 = 464420.
        const uint8_t* p = &pixels_[(size_t(yFromTop) * kWidth + size_t(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    void expectColor(int x, int yFromTop, Rgb expected, const char* what, int tolerance = 3) const {
        const Rgb c = at(x, yFromTop);
        EXPECT_NEAR(c.r, expected.r, tolerance) << what;
        EXPECT_NEAR(c.g, expected.g, tolerance) << what;
        EXPECT_NEAR(c.b, expected.b, tolerance) << what;
    }
    void save(const std::string& name) const {
        const char* folder = std::getenv("DEFLECT_UI_PICTURES");
        // An unset or empty variable falls back to the temporary folder.
        const std::filesystem::path dir = folder && *folder ? folder : testing::TempDir();
        std::string error;
        EXPECT_TRUE(writePng(dir / name, pixels_, kWidth, kHeight, error)) << error;
    }

    Assets assets;
    Scene scene;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<UiSystem> ui;

private:
    std::vector<uint8_t> pixels_;
    static inline Display* display_ = nullptr;
    static inline std::string* skipReason_ = nullptr;
};

using UiOffscreen = UiOffscreenAt<270, 480>;
using UiPicture = UiOffscreenAt<1080, 1920>;

}  // namespace engine
