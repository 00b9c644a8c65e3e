#pragma once
// The UI gallery: one reference-sized screen with every widget in its states (buttons normal,
// pressed and disabled; toggles on and off; gauges at 0, a third and full; a radial countdown; a
// nine-slice panel; a text input with its caret) and text in the scripts the game is translated
// into, at sizes from 24 to 96 units. The team's visual check of the UI layer, drawn by
// `deflect --preview-ui FILE` and checked pixel by pixel by the tests.
#include <filesystem>
#include <span>
#include <string>

#include "engine/math/types.h"

namespace engine {

class Assets;
class Button;
class Canvas;
class Image;
class Scene;
class TextInput;
class TextLabel;
class Toggle;

inline constexpr int kUiGalleryWidth = 1080;
inline constexpr int kUiGalleryHeight = 1920;

// Where the gallery puts things, in canvas units from the bottom-left corner (the tests look
// at these pixels).
struct UiGalleryLayout {
    static constexpr float kButtonsY = 1660;
    static constexpr float kButtonX[3] = {190, 540, 890};  // normal, pressed, disabled
    static constexpr float kTogglesY = 1470;
    static constexpr float kToggleX[2] = {380, 700};  // on, off
    static constexpr float kGaugeY[3] = {1300, 1230, 1160};
    static constexpr float kGaugeFill[3] = {0.0f, 0.33f, 1.0f};
    static constexpr Vec2 kGaugeSize{800, 44};
    static constexpr Vec2 kCountdown{200, 990};
    static constexpr float kCountdownSize = 200;
    static constexpr float kCountdownFill = 0.6f;
    static constexpr Vec2 kPanel{660, 990};
    static constexpr float kInputY = 820;
    static constexpr float kSamplesTop = 720;
};

struct UiGallery {
    Canvas* canvas = nullptr;
    Button* buttons[3] = {};  // normal, pressed, disabled
    Toggle* toggles[2] = {};  // on, off
    TextInput* input = nullptr;
    Image* caret = nullptr;
    TextLabel* samples[8] =
        {};  // Latin, Cyrillic, Greek, Arabic, Hebrew, Japanese, Chinese, Korean
};

// One line a script, in the order of UiGallery::samples: what a player would read there.
std::span<const char* const> uiGallerySamples();

// Builds the gallery on a new canvas of `scene` (which needs a camera and a UI system to be seen).
UiGallery buildUiGallery(Scene& scene);

// Renders the gallery offscreen into a picture of `width` x `height` pixels (the canvas scales the
// reference layout to it) and writes it as a PNG. False and why (no offscreen rendering on this
// machine, a file that cannot be written).
bool writeUiGallery(Assets& assets, const std::filesystem::path& file, int width, int height,
                    std::string& error);

}  // namespace engine
