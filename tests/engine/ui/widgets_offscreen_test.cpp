#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text_input.h"
#include "engine/ui/text_label.h"
#include "engine/ui/toggle.h"
#include "ui_offscreen.h"
#include "ui_scene.h"

namespace engine {
namespace {

using testing_ui::addCanvas;
using testing_ui::addImage;
using testing_ui::addRect;

// A white rounded square with soft edges, for nine-slicing (radius 24 of 64 pixels).
std::string writeRoundedSprite() {
    constexpr int kSize = 64;
    constexpr float kRadius = 24;
    std::vector<uint8_t> rgba(kSize * kSize * 4, 255);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float cx = std::clamp(x + 0.5f, kRadius, kSize - kRadius);
            const float cy = std::clamp(y + 0.5f, kRadius, kSize - kRadius);
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            rgba[size_t(y * kSize + x) * 4 + 3] =
                uint8_t(std::clamp(kRadius - d + 0.5f, 0.0f, 1.0f) * 255);
        }
    const std::string file = testing::TempDir() + "rounded.png";
    std::string error;
    EXPECT_TRUE(writePng(file, rgba, kSize, kSize, error)) << error;
    return file;
}

Image& panel(GameObject& parent, const char* name, Vec2 centre, Vec2 size, Color color,
             const std::string& sprite) {
    Image& i = addImage(parent, name, centre, size, color);
    i.sprite = sprite;
    i.imageType = ImageType::Sliced;
    i.border = Vec4(24);
    return i;
}

TextLabel& caption(GameObject& parent, Vec2 centre, Vec2 size, const char* text, float fontSize) {
    TextLabel& l = addRect(parent, "Caption", centre, size).gameObject().addComponent<TextLabel>();
    l.text = text;
    l.fontSize = fontSize;
    l.alignment = TextAlign::Center;
    return l;
}

// Every widget in its states on one screen (widgets.png), and the pixels that tell them apart.
TEST_F(UiPicture, WidgetsInTheirStates) {
    const std::string rounded = writeRoundedSprite();
    Canvas& canvas = addCanvas(scene);
    GameObject& root = canvas.gameObject();
    addImage(root, "Back", {540, 960}, {1080, 1920}, Color(0.1f, 0.12f, 0.18f, 1));
    panel(root, "Panel", {540, 1000}, {1000, 1800}, Color(0.2f, 0.24f, 0.34f, 1), rounded);

    const char* states[] = {"Normal", "Pressed", "Disabled"};
    Button* buttons[3];
    for (int i = 0; i < 3; ++i) {
        Image& look = panel(root, states[i], {540, 1700 - 180.0f * i}, {600, 140},
                            Color(0.25f, 0.55f, 0.95f, 1), rounded);
        buttons[i] = &look.gameObject().addComponent<Button>();
        caption(look.gameObject(), {300, 70}, {560, 120}, states[i], 56);
    }
    buttons[1]->onPointerDown({});
    buttons[2]->interactable = false;

    Toggle* toggles[2];
    for (int i = 0; i < 2; ++i) {
        Image& box = panel(root, "Toggle", {390 + 300.0f * i, 1130}, {140, 140}, Color(1), rounded);
        toggles[i] = &box.gameObject().addComponent<Toggle>();
        toggles[i]->graphic = &panel(box.gameObject(), "Check", {70, 70}, {90, 90},
                                     Color(0.1f, 0.75f, 0.3f, 1), rounded);
        toggles[i]->isOn = i == 0;
        caption(box.gameObject(), {70, -50}, {200, 60}, i == 0 ? "On" : "Off", 40);
    }

    const float amounts[] = {0, 0.33f, 1};
    for (int i = 0; i < 3; ++i) {
        addImage(root, "GaugeBack", {540, 900 - 90.0f * i}, {800, 50},
                 Color(0.05f, 0.05f, 0.08f, 1));
        Image& gauge =
            addImage(root, "Gauge", {540, 900 - 90.0f * i}, {800, 50}, Color(1, 0.75f, 0.2f, 1));
        gauge.imageType = ImageType::Filled;
        gauge.fillAmount = amounts[i];
    }
    addImage(root, "DialBack", {540, 500}, {240, 240}, Color(0.05f, 0.05f, 0.08f, 1));
    Image& dial = addImage(root, "Countdown", {540, 500}, {240, 240}, Color(0.9f, 0.3f, 0.3f, 1));
    dial.imageType = ImageType::Filled;
    dial.fillMethod = FillMethod::Radial;
    dial.fillAmount = 0.6f;

    Image& box = panel(root, "Name", {540, 250}, {700, 110}, Color(0.95f), rounded);
    TextInput& field = box.gameObject().addComponent<TextInput>();
    TextLabel& text = addRect(box.gameObject(), "Text", {350, 55}, {640, 90})
                          .gameObject()
                          .addComponent<TextLabel>();
    text.wrap = false;
    text.color = Color(0.1f, 0.1f, 0.1f, 1);
    text.fontSize = 56;
    Image& caret =
        addImage(text.gameObject(), "Caret", {0, 45}, {5, 70}, Color(0.1f, 0.1f, 0.1f, 1));
    field.textLabel = &text;
    field.caret = &caret;
    field.text = "Knight";
    field.setFocused(true);

    frame();
    frame();  // the caret follows the label as laid out the frame before
    save("widgets.png");
    EXPECT_LE(ui->stats().drawCalls, 1);

    // Buttons: the pressed one darker than the normal one, the disabled one faded into the panel.
    const Rgb normal = at(300, 1920 - 1700), pressed = at(300, 1920 - 1520),
              disabled = at(300, 1920 - 1340);
    EXPECT_GT(normal.b, 220);
    EXPECT_LT(pressed.b, normal.b - 30);
    EXPECT_LT(disabled.b, pressed.b);
    // Rounded corners: the button's very corner shows the panel behind it.
    expectColor(242, 1920 - 1770 + 1, {51, 61, 87}, "a button's rounded corner", 12);
    // Toggles: the check shows on the one that is on.
    EXPECT_GT(at(390, 1920 - 1130).g, 150);
    EXPECT_LT(at(390, 1920 - 1130).r, 80);
    expectColor(690, 1920 - 1130, {255, 255, 255}, "the toggle that is off", 3);
    // Gauges at 0, a third and full.
    EXPECT_LT(at(150, 1920 - 900).r, 40);
    EXPECT_GT(at(380, 1920 - 810).r, 200);
    EXPECT_LT(at(450, 1920 - 810).r, 40);
    EXPECT_GT(at(930, 1920 - 720).r, 200);
    // The countdown: the top-right quarter filled, the top-left (the last tenths) not yet.
    EXPECT_GT(at(600, 1920 - 560).r, 200);
    EXPECT_LT(at(480, 1920 - 560).r, 40);
    EXPECT_TRUE(caret.enabled());
}

}  // namespace
}  // namespace engine
