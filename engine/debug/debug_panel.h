#pragma once
// The debug panel: an ImGui overlay drawn over the game in a window, shown and hidden with
// F1. It shows a line of frame figures, the scene's objects as a tree (active state, layer),
// and the selected object with every declared field of its components, editable through the
// same field declarations that load them from JSON.
//
// It is a scene system, added after the renderer: in the render phase it draws over the frame
// just rendered. It is also the SDL input source's event filter: while it has the pointer (a
// press that began over its window, or any press while one of its lists is open) the game sees
// no touch, and while one of its text boxes has the keyboard the game sees no keys.
// Only a windowed run makes one; headless and offscreen runs have none and pay nothing.
//
//   engine::DebugPanel panel(*display);
//   sdlInput.setFilter(&panel);
//   scene.addSystem(panel);  // after the renderer
// Destroy it before the display (its GPU objects live in the display's context).
//
// Services above the engine add sections of their own: a callback, called while the panel draws
// and its owner lives, that draws with debug_rows.h.
//   panel.sections.add(*this, [this] { DrawDebug(); });
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/scene_system.h"
#include "engine/debug/field_editor.h"
#include "engine/debug/imgui_sdl_feed.h"
#include "engine/input/input.h"
#include "engine/input/sdl_input_source.h"

struct ImGuiContext;

namespace engine {

class Display;
class ImGuiGlRenderer;

// Heap allocations made so far by the program, when something counts them.
using AllocationCounter = size_t (*)();

struct FrameFigures {
    float frameMilliseconds = 0;
    int physicsSteps = 0;
    int drawCalls = 0;           // the game's, the debug panel's own not included
    long long allocations = -1;  // since the last frame's overlay; -1: nothing counts them
};

class DebugPanel final : public SceneSystem, public SdlEventFilter {
public:
    // With a GPU display it draws; without one (tests) it lays out its windows all the same.
    explicit DebugPanel(Display& display);
    ~DebugPanel() override;

    // Extra sections, drawn after the selected object, in the order added.
    Callback<> sections;
    DebugPanel(const DebugPanel&) = delete;
    DebugPanel& operator=(const DebugPanel&) = delete;

    bool visible() const { return visible_; }
    void setVisible(bool visible);
    GameObject* selected() const { return selected_.get(); }
    void select(GameObject* object) { selected_ = object; }
    void setAllocationCounter(AllocationCounter counter);
    // This frame's figures, as the figures line shows them.
    const FrameFigures& figures() const { return figures_; }
    // Whether a press at this point (pixels from the top-left corner) goes to the debug panel.
    bool wantsPointerAt(float x, float y) const;

    bool takeEvent(const SDL_Event& event) override;
    void beginFrame(Scene& scene) override;
    void physicsStep(Scene& scene, float dt) override;
    void render(Scene& scene) override;

private:
    struct Rect {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };

    void updateFigures(Scene& scene);
    void drawWindow(Scene& scene);
    void drawNode(GameObject& object);
    void drawObject(GameObject& object);
    void drawComponents(GameObject& object);
    std::span<const std::string_view> layerNames();
    bool ownsFinger(int64_t finger) const;
    void setFingerOwned(int64_t finger, bool owned);

    Display& display_;
    ImGuiContext* context_ = nullptr;
    std::unique_ptr<ImGuiGlRenderer> gpu_;
    ImGuiSdlFeed feed_;
    FieldEditor fields_;
    Ref<GameObject> selected_;
    bool visible_ = false;

    Rect window_;
    bool popupOpen_ = false;
    bool mouseOwned_ = false;
    std::array<int64_t, Input::kMaxTouches> ownedFingers_{};
    size_t ownedFingerCount_ = 0;

    FrameFigures figures_;
    int physicsSteps_ = 0;
    AllocationCounter countAllocations_ = nullptr;
    size_t allocationMark_ = 0;

    std::array<std::string_view, 32> layerNames_{};
    std::array<char, 128> text_{};
};

}  // namespace engine
