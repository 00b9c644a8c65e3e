/*
 * Draws plain, half-transparent and partly filled images on one canvas, then checks that they took
 * a single draw call and that chosen pixels inside and outside each shape have the expected
 * colours.
 */
#include <gtest/gtest.h>

#include "ui_offscreen.h"
#include "ui_scene.h"

namespace engine {
namespace {

using testing_ui::addCanvas;
using testing_ui::addImage;

TEST_F(UiOffscreen, ImagesDrawOverThePictureInOneCall) {
    Canvas& canvas = addCanvas(scene);
    // The canvas is 1080 units wide on a 270-pixel screen: 4 units a pixel.
    addImage(canvas.gameObject(), "Red", {200, 200}, {200, 200}, Color(1, 0, 0, 1));
    Image& half =
        addImage(canvas.gameObject(), "HalfBlue", {600, 200}, {200, 200}, Color(0, 0, 1, 0.5f));
    Image& gauge =
        addImage(canvas.gameObject(), "Gauge", {540, 1000}, {800, 100}, Color(0, 1, 0, 1));
    gauge.imageType = ImageType::Filled;
    // The gauge spans 140 to 940 units, so a quarter ends at 340, which is pixel 85: x = 60 is
    // filled and x = 120 is not.
    gauge.fillAmount = 0.25f;
    Image& dial = addImage(canvas.gameObject(), "Dial", {540, 1500}, {400, 400}, Color(1, 1, 0, 1));
    dial.imageType = ImageType::Filled;
    // The dial's centre is at pixel 135, 375 up from the bottom; the samples at 400 up lie on
    // either side of its vertical axis.
    dial.fillMethod = FillMethod::Radial;
    dial.fillAmount = 0.25f;
    (void)half;
    frame();
    EXPECT_EQ(ui->stats().drawCalls, 1);
    save("images.png");

    // Pixels from the top-left corner; the screen is 270 x 480.
    expectColor(50, 480 - 50, {255, 0, 0}, "red square");
    expectColor(150, 480 - 50, {0, 0, 128}, "half-transparent blue over black");
    expectColor(5, 480 - 50, {0, 0, 0}, "background");
    expectColor(60, 480 - 250, {0, 255, 0}, "gauge filled at its left");
    expectColor(120, 480 - 250, {0, 0, 0}, "gauge empty past a quarter");
    expectColor(150, 480 - 400, {255, 255, 0}, "dial's top-right quarter");
    expectColor(120, 480 - 400, {0, 0, 0}, "dial's top-left quarter, empty");
}

}  // namespace
}  // namespace engine
