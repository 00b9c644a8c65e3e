#pragma once
// The UI system: a scene system (render phase, added after the Renderer) and a scene service.
// Each frame it lays out every enabled canvas, lets each visible graphic rebuild its quads if
// what it shows changed, and draws the canvases over the 3D picture in their sort order, each
// canvas one draw call through the shared atlas. Without a GPU it still lays out and prepares
// (stats stay meaningful) but draws nothing.
//
//   engine::UiSystem ui(display.get(), assets);
//   scene.addSystem(ui);  // after the renderer
//   scene.setService<engine::UiSystem>(&ui);
// Destroy it before its Display (its GPU objects live in the display's context).
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/text_input.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_mesh.h"
#include "engine/ui/ui_resources.h"

namespace engine {

class Canvas;
class Display;
class UiGpu;

// The platform's text input (an on-screen keyboard, an IME), started while a field has focus.
class TextInputHost {
public:
    virtual ~TextInputHost() = default;
    virtual void startTextInput() = 0;
    virtual void stopTextInput() = 0;
};

struct UiStats {
    int drawCalls = 0;
    int canvases = 0;
    int graphics = 0;         // graphics drawn
    int rebuiltGraphics = 0;  // of which rebuilt their quads this frame
    size_t quads = 0;
    bool uploaded = false;           // the screen's quads went to the GPU again
    double prepareMilliseconds = 0;  // CPU time laying out and preparing the quads
};

class UiSystem final : public SceneSystem {
public:
    // `assets`: where sprites and fonts are found (the scene's, usually).
    explicit UiSystem(Display* display, Assets& assets);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // Sends the frame's touches to the widgets (after the input read them).
    void beginFrame(Scene& scene) override;
    void render(Scene& scene) override;

    PointerEvents& pointers() { return pointers_; }
    // Every hit under a screen point, front to back (see hit_test.h).
    void hitTest(const Scene& scene, Vec2 screenPoint, std::vector<UiHit>& out) const {
        hitTestAll(scene, screenPoint, out);
    }

    // The text input field that takes typed text: one at a time, null for none.
    void focus(TextInput* field);
    TextInput* focused() const { return focused_.get(); }
    void setTextInputHost(TextInputHost* host) { host_ = host; }
    // Typed or committed text and editing keys, for the focused field; false without one.
    bool typeText(std::string_view utf8);
    bool pressKey(TextKey key);

    // Lays out and prepares every canvas for this screen size (pixels) without drawing; the
    // render phase does the same for the display's size.
    void prepare(Scene& scene, Vec2 screenSize);
    // The screen size without a display (default 540 x 960).
    void setScreenSize(Vec2 size) { screenSize_ = size; }
    Vec2 screenSize() const { return screenSize_; }
    // The layout's direction: right to left mirrors the elements marked so (a language written
    // right to left); from the next layout on.
    void setRightToLeft(bool rightToLeft) { rightToLeft_ = rightToLeft; }
    bool rightToLeft() const { return rightToLeft_; }

    const UiStats& stats() const { return stats_; }
    UiResources& resources() { return resources_; }
    bool hasGpu() const { return gpu_ != nullptr; }

private:
    struct Batch {
        size_t firstQuad = 0;
        size_t quadCount = 0;
    };

    Display* display_;
    std::unique_ptr<UiGpu> gpu_;
    PointerEvents pointers_;
    Ref<TextInput> focused_;
    TextInputHost* host_ = nullptr;
    UiResources resources_;
    Vec2 screenSize_{540.0f, 960.0f};
    bool rightToLeft_ = false;
    std::vector<Canvas*> canvases_;
    std::vector<UiDrawItem> items_;
    std::vector<const Graphic*> lastItems_;  // last frame's, to see the order change
    std::vector<UiVertex> vertices_;
    std::vector<Batch> batches_;
    UiStats stats_;
};

}  // namespace engine
