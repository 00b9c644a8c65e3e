/*
 * Builds a fixed screen of widgets as scene objects and can render it to a PNG. buildUiGallery
 * makes a canvas, centres a reference-sized rectangle in it and hands that to the helpers, which
 * place widgets by UiGalleryLayout and record pointers in UiGallery. The objects live in the
 * scene, so the pointers are of use only as long as it does. writeUiGallery supplies the display,
 * systems and camera that the builder leaves to its caller.
 */
#include "engine/ui/ui_gallery.h"

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/png.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/text_input.h"
#include "engine/ui/text_label.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

using L = UiGalleryLayout;

constexpr const char* kRounded = "ui/rounded.png";  // 64 pixels, corners of radius 24
constexpr const char* kDisc = "ui/disc.png";

const Color kBackground(0.1f, 0.12f, 0.18f, 1);
const Color kPanel(0.2f, 0.24f, 0.34f, 1);
const Color kButton(0.25f, 0.55f, 0.95f, 1);
const Color kCheck(0.1f, 0.75f, 0.3f, 1);
const Color kGauge(1, 0.75f, 0.2f, 1);
const Color kTrack(0.05f, 0.05f, 0.08f, 1);
const Color kCountdown(0.9f, 0.3f, 0.3f, 1);
const Color kInk(0.1f, 0.1f, 0.1f, 1);

// The order must match UiGallery::samples, since addSamples uses one index for both.
constexpr const char* kSamples[8] = {
    "Deflect: the knight's shield",
    "Отражай пули щитом",
    "Απόκρουσε τις σφαίρες",
    "اصد الرصاص بالدرع",
    "הדוף את הכדורים במגן",
    "盾で弾をはね返せ",
    "用盾牌反弹子弹",
    "방패로 총알을 튕겨내라",
};

// Returns the component and not its object, so callers can go on to set the fill or the slicing;
// children are added through gameObject().
Image& image(GameObject& parent, const char* name, Vec2 centre, Vec2 size, Color color,
             const char* sprite = nullptr) {
    Image& i = addPlacedRect(parent, name, centre, size).gameObject().addComponent<Image>();
    i.color = color;
    if (sprite) i.sprite = sprite;
    return i;
}

Image& rounded(GameObject& parent, const char* name, Vec2 centre, Vec2 size, Color color) {
    Image& i = image(parent, name, centre, size, color, kRounded);
    i.imageType = ImageType::Sliced;
    // Equal to the sprite's corner radius, so the whole curve lies in the corner slices and only
    // the straight parts stretch.
    i.border = Vec4(24);
    return i;
}

TextLabel& label(GameObject& parent, Vec2 centre, Vec2 size, const char* text, float fontSize,
                 TextAlign alignment = TextAlign::Center) {
    return addPlacedLabel(parent, centre, size, text, fontSize, alignment);
}

void addButtons(GameObject& root, UiGallery& g) {
    const char* states[] = {"Normal", "Pressed", "Disabled"};
    for (int i = 0; i < 3; ++i) {
        Image& look = rounded(root, states[i], {L::kButtonX[i], L::kButtonsY}, {320, 130}, kButton);
        g.buttons[i] = &look.gameObject().addComponent<Button>();
        // Children are placed from their parent's corner: (160, 65) is the middle of the 320 by
        // 130 button.
        label(look.gameObject(), {160, 65}, {300, 110}, states[i], 48);
    }
    // Goes through the handler a real press would call, and no release follows, so the button
    // stays pressed in the picture.
    g.buttons[1]->onPointerDown({});
    g.buttons[2]->interactable = false;
}

void addToggles(GameObject& root, UiGallery& g) {
    for (int i = 0; i < 2; ++i) {
        Image& box = rounded(root, "Toggle", {L::kToggleX[i], L::kTogglesY}, {140, 140}, Color(1));
        g.toggles[i] = &box.gameObject().addComponent<Toggle>();
        g.toggles[i]->graphic = &rounded(box.gameObject(), "Check", {70, 70}, {90, 90}, kCheck);
        // Written directly and not through setIsOn, so no listener is called; the check graphic
        // catches up in the toggle's onStart.
        g.toggles[i]->isOn = i == 0;
        // At -40 with a height of 60 the caption spans -70 to -10, just below the box.
        label(box.gameObject(), {70, -40}, {200, 60}, i == 0 ? "On" : "Off", 40);
    }
}

void addGauges(GameObject& root) {
    const char* amounts[] = {"0 %", "33 %", "100 %"};
    for (int i = 0; i < 3; ++i) {
        const Vec2 centre{500, L::kGaugeY[i]};
        image(root, "Track", centre, L::kGaugeSize, kTrack);
        // Shares the track's rectangle, so the unfilled part shows the track: a fill of 0.33
        // covers 264 of the 800 units.
        Image& gauge = image(root, "Gauge", centre, L::kGaugeSize, kGauge);
        gauge.imageType = ImageType::Filled;
        gauge.fillAmount = L::kGaugeFill[i];
        // The gauge ends at 500 + 400 = 900 and this label starts at 990 - 80 = 910, which leaves
        // a gap of 10 units.
        label(root, {990, L::kGaugeY[i]}, {160, 60}, amounts[i], 36, TextAlign::Left);
    }
}

void addCountdownAndPanel(GameObject& root) {
    const Vec2 dial(L::kCountdownSize);
    image(root, "DialTrack", L::kCountdown, dial, kTrack, kDisc);
    Image& countdown = image(root, "Countdown", L::kCountdown, dial, kCountdown, kDisc);
    countdown.imageType = ImageType::Filled;
    countdown.fillMethod = FillMethod::Radial;
    countdown.fillAmount = L::kCountdownFill;
    // Centred on the dial and as large as it, so the digit sits in the middle of the disc.
    label(root, L::kCountdown, dial, "3", 96);

    Image& panel = rounded(root, "NineSlice", L::kPanel, {640, 200}, kPanel);
    label(panel.gameObject(), {320, 100}, {600, 160}, "A nine-slice panel keeps its corners", 40)
        .wrap = true;
}

void addInput(GameObject& root, UiGallery& g) {
    Image& box = rounded(root, "Name", {540, L::kInputY}, {700, 110}, Color(0.95f));
    g.input = &box.gameObject().addComponent<TextInput>();
    // Starts empty because the content belongs to the input's own text, set below. The label is
    // 640 wide in a box of 700, a margin of 30 on each side.
    TextLabel& text = label(box.gameObject(), {350, 55}, {640, 90}, "", 56, TextAlign::Left);
    text.wrap = false;
    text.color = kInk;
    // A child of the label, so its place is measured in the label's space: the left edge, at half
    // of the height of 90.
    g.caret = &image(text.gameObject(), "Caret", {0, 45}, {5, 70}, kInk);
    g.input->textLabel = &text;
    g.input->caret = g.caret;
    g.input->text = "Knight";
    g.input->setFocused(true);
}

// Sizes growing by a fifth from 24, one script a line; Arabic and Hebrew run right to left.
void addSamples(GameObject& root, UiGallery& g) {
    // The first line is 33.6 high and centred at 703.2; top then drops by 47.6 to 672.4 and the
    // size becomes 28.8. The eighth line has a size of about 86 and ends near 68, still above the
    // bottom edge, so a larger growth factor or another line needs this sum done again.
    float top = L::kSamplesTop;
    float size = 24;
    for (int i = 0; i < 8; ++i) {
        g.samples[i] =
            &label(root, {540, top - size * 0.7f}, {1040, size * 1.4f}, kSamples[i], size);
        top -= size * 1.4f + 14;
        size *= 1.2f;
    }
}

}  // namespace

std::span<const char* const> uiGallerySamples() {
    return kSamples;
}

UiGallery buildUiGallery(Scene& scene) {
    UiGallery g;
    g.canvas = &scene.createObject("Gallery").addComponent<Canvas>();
    // All of it on every screen: the reference area in the middle, the background beyond it.
    g.canvas->screenMatchMode = ScreenMatchMode::Expand;
    GameObject& canvas = g.canvas->gameObject();
    Image& background = image(canvas, "Background", {0, 0}, {0, 0}, kBackground);
    ScreenRect& stretched = *background.gameObject().getComponent<ScreenRect>();
    // The far corner is anchored to the canvas's far corner, so the rectangle of size zero
    // stretches with the canvas.
    stretched.anchorMax = Vec2(1.0f);
    ScreenRect& frame = addPlacedRect(canvas, "Reference", {0, 0}, kReferenceResolution);
    // Both anchors in the middle keep the frame at its fixed size and centred, whatever the
    // canvas's shape. The widgets are its children, so layout coordinates count from its corner
    // and not from the canvas's.
    frame.anchorMin = frame.anchorMax = Vec2(0.5f);
    GameObject& root = frame.gameObject();
    label(root, {540, 1830}, {1000, 110}, "Deflect UI gallery", 72);
    addButtons(root, g);
    addToggles(root, g);
    addGauges(root);
    addCountdownAndPanel(root);
    addInput(root, g);
    addSamples(root, g);
    return g;
}

bool writeUiGallery(Assets& assets, const std::filesystem::path& file, int width, int height,
                    std::string& error) {
    std::unique_ptr<Display> display = openDisplay({VideoMode::Offscreen, width, height}, error);
    if (!display) return false;
    // Declared outside the block, so the pixels outlive the renderer and the scene and the file is
    // written after both are gone.
    std::vector<uint8_t> rgba;
    {
        // The renderer and the UI system are handed the display, which is declared before them and
        // so is destroyed after them.
        Renderer renderer(display.get());
        UiSystem ui(display.get(), assets);
        Scene scene;  // goes before the systems it uses
        scene.addSystem(renderer);
        scene.addSystem(ui);
        Camera& camera = scene.createObject("Camera").addComponent<Camera>();
        camera.clearFlags = CameraClear::SolidColor;
        // The returned pointers are not needed here; they serve callers that inspect single
        // widgets.
        buildUiGallery(scene);
        // The caret follows the label as it was laid out the frame before.
        for (int i = 0; i < 2; ++i) {
            scene.frame(1 / 60.0f);
            display->present();
        }
        if (!renderer.readPixels(rgba, width, height)) {
            error = "the frame could not be read back";
            return false;
        }
    }
    return writePng(file, rgba, width, height, error);
}

}  // namespace engine
