#pragma once
// Hands SDL's mouse, wheel, keyboard and text events to the ImGui context given.
// ImGui reads the buttons once a frame, so presses that come faster are spread over frames:
// a press and release between two frames shows as pressed for one frame, and a second press
// (a double-click) follows after a frame released.
#include <array>

union SDL_Event;
struct ImGuiIO;

namespace engine {

class ImGuiSdlFeed {
public:
    // Points ImGui's navigation and editing keys at SDL's scancodes.
    static void mapKeys(ImGuiIO& io);

    void feed(ImGuiIO& io, const SDL_Event& event);
    // Before ImGui's new frame: the buttons as this frame sees them.
    void beginFrame(ImGuiIO& io);
    // Forgets held buttons and keys (their releases may never come, e.g. while hidden).
    void reset(ImGuiIO& io);

private:
    struct Button {
        bool held = false;   // as SDL last said
        int presses = 0;     // not shown to ImGui yet
        bool shown = false;  // down in the last frame ImGui saw
    };
    std::array<Button, 3> buttons_{};
};

}  // namespace engine
