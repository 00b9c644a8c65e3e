/*
 * Renders real frames into an offscreen display and judges them by their pixels and by the PNG
 * files written from them. One display serves the whole suite, while each test gets its own scene
 * and renderer. A test sets up its objects, calls frame(), then reads colours with at(), which
 * fetches the picture once and keeps it until the next frame(). Expected colours have margins for
 * lighting, interpolation and rounding.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>

#include "engine/core/game_object.h"
#include "engine/platform/write_failure.h"
#include "engine/render/display.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "render_scene.h"

namespace engine {
namespace {

using testing_render::addCamera;
using testing_render::addCube;

// Colour channels from 0 to 255; alpha is dropped.
struct Pixel {
    int r, g, b;
};

// One offscreen display for the suite; every test skips when EGL surfaceless is missing.
class OffscreenRenderer : public ::testing::Test {
protected:
    static constexpr int kWidth = 90;
    static constexpr int kHeight = 160;

    // Runs once before the first test. If no display opens, it keeps the reason, and SetUp() then
    // skips each test with it.
    static void SetUpTestSuite() {
        std::string error;
        display_ = openDisplay({VideoMode::Offscreen, kWidth, kHeight}, error).release();
        if (!display_) skipReason_ = new std::string(error);
    }
    static void TearDownTestSuite() {
        delete display_;
        display_ = nullptr;
    }
    void SetUp() override {
        if (!display_) GTEST_SKIP() << *skipReason_;
        renderer_ = std::make_unique<Renderer>(display_);
        ASSERT_TRUE(renderer_->hasGpu());
        scene.addSystem(*renderer_);
    }
    void TearDown() override {
        // GoogleTest calls TearDown() after a skipped SetUp() too, when there is no renderer.
        // Otherwise the scene must let go of the renderer before it is destroyed, since the scene
        // lives longer.
        if (renderer_) scene.removeSystem(*renderer_);
        renderer_.reset();
    }

    // Reads the picture back on the first call after a frame. Rows run from the top, 4 bytes per
    // pixel: (45, 80) starts at byte (80 * 90 + 45) * 4 = 28980. The coordinates must lie inside
    // the picture. The checks are EXPECTs because an ASSERT cannot be used in a function that
    // returns a value.
    Pixel at(int x, int yFromTop) {
        if (pixels_.empty()) {
            int w = 0, h = 0;
            EXPECT_TRUE(renderer_->readPixels(pixels_, w, h));
            EXPECT_EQ(w, kWidth);
            EXPECT_EQ(h, kHeight);
        }
        const uint8_t* p = &pixels_[(size_t(yFromTop) * kWidth + size_t(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    void frame() {
        // Makes at() read again. Calling scene.frame() directly in a test would leave it answering
        // from the old picture.
        pixels_.clear();
        scene.frame(0.02f);
    }

    Scene scene;
    std::unique_ptr<Renderer> renderer_;
    std::vector<uint8_t> pixels_;
    static inline Display* display_ = nullptr;
    static inline std::string* skipReason_ = nullptr;
};

TEST_F(OffscreenRenderer, ARedCubeInFrontOfTheCameraFillsTheCentre) {
    addCamera(scene, Color(0, 0, 1, 1));
    auto red = std::make_shared<Material>(ShaderKind::Lit, "Red");
    red->setColor(Color(1, 0, 0, 1));
    addCube(scene, Vec3(0, 0, 5), red);
    renderer_->settings().fog = false;
    frame();
    const Pixel centre = at(kWidth / 2, kHeight / 2);
    // Lighting may darken the red, so the bound is well below 255.
    EXPECT_GT(centre.r, 150);
    EXPECT_LT(centre.g, 20);
    EXPECT_LT(centre.b, 20);
    const Pixel corner = at(1, 1);  // the clear colour around it
    EXPECT_LT(corner.r, 5);
    EXPECT_GT(corner.b, 250);
    EXPECT_EQ(renderer_->stats().drawCalls, 1);
}

TEST_F(OffscreenRenderer, FogTintsAFarCubeTowardsTheFogColour) {
    addCamera(scene);
    auto white = std::make_shared<Material>(ShaderKind::Unlit, "White");
    // The centre at 75 less half of the 40 unit edge gives the front face at 55.
    addCube(scene, Vec3(0, 0, 75), white, Vec3(40.0f));  // front face at depth 55
    RenderSettings& s = renderer_->settings();
    s.fog = true;
    s.fogMode = FogMode::Linear;
    s.fogColor = Color(0, 1, 0, 1);
    s.fogStartDistance = 5;
    // Linear fog at depth 55 is (55 - 5) / (105 - 5) = 0.5. White mixed evenly with green leaves
    // red and blue near 128 and green at 255.
    s.fogEndDistance = 105;
    frame();
    // Half way into the fog: half white, half green.
    const Pixel p = at(kWidth / 2, kHeight / 2);
    EXPECT_NEAR(p.r, 128, 6);
    EXPECT_NEAR(p.g, 255, 2);
    EXPECT_NEAR(p.b, 128, 6);
    s.fog = false;
    frame();
    EXPECT_GT(at(kWidth / 2, kHeight / 2).r, 250);
}

TEST_F(OffscreenRenderer, TheSkyRunsFromItsTopColourToItsBottomColour) {
    Camera& camera = addCamera(scene);
    camera.clearFlags = CameraClear::Skybox;
    auto sky = std::make_shared<Material>(ShaderKind::Sky, "Sky");
    sky->setColor("_SkyColor1", Color(1, 0, 0, 1));
    sky->setColor("_SkyColor2", Color(0, 1, 0, 1));
    sky->setColor("_SkyColor3", Color(0, 0, 1, 1));
    renderer_->settings().skybox = sky;
    frame();
    const Pixel top = at(kWidth / 2, 0), middle = at(kWidth / 2, kHeight / 2),
                bottom = at(kWidth / 2, kHeight - 1);
    // The outermost rows may lie slightly inside the gradient, so a small step away from the pure
    // colour is allowed.
    EXPECT_GT(top.r, 248);
    EXPECT_LT(top.g, 8);
    EXPECT_LT(bottom.g, 8);
    EXPECT_GT(bottom.b, 248);
    EXPECT_GT(middle.g, 240);
    EXPECT_EQ(renderer_->stats().drawCalls, 1);
}

TEST_F(OffscreenRenderer, AMeshChangedAfterItsFirstDrawIsDrawnAsItIsNow) {
    addCamera(scene, Color(0, 0, 1, 1));
    auto red = std::make_shared<Material>(ShaderKind::Unlit, "Red");
    red->setColor(Color(1, 0, 0, 1));
    auto mesh = std::make_shared<Mesh>(makeQuad());
    MeshRenderer& quad = addCube(scene, Vec3(0, 0, 5), red);
    // Replaces the box set by addCube() with a mesh the test also holds, so that it can change the
    // mesh after it has been drawn.
    quad.getComponent<MeshFilter>()->setSharedMesh(mesh);
    renderer_->settings().fog = false;
    frame();
    ASSERT_GT(at(kWidth / 2, kHeight / 2).r, 250);
    // The same mesh, moved off to the right half of the picture.
    for (Vec3& p : mesh->positions) p.x += 1.2f;
    // Tells the renderer that the positions were edited in place. The quad now spans x from 0.7 to
    // 1.7, which uncovers the blue centre and reaches the right edge.
    mesh->markChanged();
    frame();
    EXPECT_LT(at(kWidth / 2, kHeight / 2).r, 5);
    EXPECT_GT(at(kWidth / 2, kHeight / 2).b, 250);
    EXPECT_GT(at(kWidth - 2, kHeight / 2).r, 250);
}

TEST_F(OffscreenRenderer, WritesTheLastFrameAsPng) {
    addCamera(scene, Color(1, 1, 0, 1));
    frame();
    // The test does not create this folder itself, so writing the screenshot has to. Removing it
    // at the end lets the next run start without it.
    const std::string file = ::testing::TempDir() + "deflect_shot/frame.png";
    std::string error;
    ASSERT_TRUE(renderer_->writeScreenshot(file, error)) << error;
    int w = 0, h = 0, channels = 0;
    stbi_uc* image = stbi_load(file.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    // The first pixel of the yellow picture: full red, no blue.
    EXPECT_EQ(image[0], 255);
    EXPECT_EQ(image[2], 0);
    stbi_image_free(image);
    std::filesystem::remove_all(::testing::TempDir() + "deflect_shot");
}

TEST_F(OffscreenRenderer, AScreenshotOnAFullDiskIsAFailureAndLeavesNoFile) {
    addCamera(scene, Color(1, 1, 0, 1));
    frame();
    const auto folder = std::filesystem::path(::testing::TempDir()) / "deflect_shot_full";
    std::filesystem::create_directories(folder);
    std::string error;
    {
        // Makes the write step fail with ENOSPC while it is in scope. The braces end that before
        // the folder is checked and removed.
        SimulatedWriteFailure full(WriteStep::Write, ENOSPC);
        EXPECT_FALSE(renderer_->writeScreenshot(folder / "frame.png", error));
    }
    EXPECT_EQ(error,
              "cannot write " + (folder / "frame.png").string() + ": No space left on device");
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << "neither the image nor a temporary file";
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine
