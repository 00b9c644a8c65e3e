// The debug panel's window drawn over the rendered frame with the GPU (skipped without EGL's
// surfaceless platform).
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/debug/debug_panel.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

constexpr int kWidth = 270;
constexpr int kHeight = 480;

TEST(DebugPanelDrawing, ItsWindowCoversTheGameOnlyWhileShown) {
    std::string error;
    auto display = openDisplay({VideoMode::Offscreen, kWidth, kHeight}, error);
    if (!display) GTEST_SKIP() << error;
    Scene scene;
    Renderer renderer(display.get());
    DebugPanel panel(*display);
    scene.addSystem(renderer);
    scene.addSystem(panel);
    Camera& camera = scene.createObject("Camera").addComponent<Camera>();
    camera.clearFlags = CameraClear::SolidColor;
    // Red is the whole picture here, so a pixel that stops being red has something drawn over it.
    camera.backgroundColor = Color(1, 0, 0, 1);
    scene.createObject("Box");

    std::vector<uint8_t> rgba;
    // Reads the rendered frame back and tests one pixel for near-pure red. Rows run from the top,
    // four bytes to a pixel: at width 270, pixel (60, 60) starts at byte (60 * 270 + 60) * 4 =
    // 65040.
    const auto redAt = [&](int x, int yFromTop) {
        int w = 0, h = 0;
        EXPECT_TRUE(renderer.readPixels(rgba, w, h));
        const uint8_t* p = &rgba[(size_t(yFromTop) * size_t(w) + size_t(x)) * 4];
        return p[0] > 200 && p[1] < 50 && p[2] < 50;
    };

    scene.frame(1.0f / 60.0f);
    EXPECT_TRUE(redAt(60, 60));

    panel.setVisible(true);
    scene.frame(1.0f / 60.0f);
    EXPECT_FALSE(redAt(60, 60)) << "under the debug panel's window";
    EXPECT_TRUE(redAt(kWidth / 2, kHeight - 20)) << "below it the game shows";

    panel.setVisible(false);
    scene.frame(1.0f / 60.0f);
    EXPECT_TRUE(redAt(60, 60));

    // Locals die in reverse order, so the panel and the renderer go before the scene. Taking them
    // out first keeps the scene from holding systems that are gone.
    scene.removeSystem(panel);
    scene.removeSystem(renderer);
}

}  // namespace
}  // namespace engine
