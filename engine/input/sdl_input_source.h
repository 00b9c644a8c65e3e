#pragma once
// Feeds SDL's events into the Input: the left mouse button as finger 0, touch-screen fingers
// (finger 0 for the first one down, then 1, 2, ...), Escape or the Android back button as Back,
// R as Restart, window size changes, and the window's close as a quit request.
// It polls SDL's event queue, so it needs SDL's video started (a window display does that).
#include <array>
#include <cstdint>

#include "engine/input/input.h"

union SDL_Event;

namespace engine {

// Sees every SDL event before the game does (a debug overlay drawn over the game). Returning
// true keeps the event from the game; quitting and window changes reach it regardless.
class SdlEventFilter {
public:
    virtual ~SdlEventFilter() = default;
    virtual bool takeEvent(const SDL_Event& event) = 0;
};

class SdlInputSource final : public TouchSource {
public:
    void poll(Input& input, int frame) override;
    // Null: every event goes to the game.
    void setFilter(SdlEventFilter* filter) { filter_ = filter; }

private:
    int fingerSlot(int64_t sdlFinger, bool create);
    std::array<int64_t, Input::kMaxTouches> fingers_{};
    std::array<bool, Input::kMaxTouches> used_{};
    bool mouseDown_ = false;
    SdlEventFilter* filter_ = nullptr;
};

}  // namespace engine
