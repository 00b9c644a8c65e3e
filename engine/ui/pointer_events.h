#pragma once
// The UI's event system: each frame it reads the touches and sends their presses, releases,
// clicks and drags to the widgets under them (see pointer_handler.h). A finger goes to the
// frontmost element under the point where it went down, answered by the nearest handler on it
// or above it that takes touches; the press stays with that handler until the finger lifts.
// A finger that moves more than `dragThreshold` pixels from where it went down drags (and will
// not click).
#include <array>
#include <vector>

#include "engine/core/ref.h"
#include "engine/input/input.h"
#include "engine/ui/hit_test.h"

namespace engine {

class Component;
class PointerHandler;

class PointerEvents {
public:
    float dragThreshold = 10;  // pixels

    void update(Scene& scene, const Input& input);
    // Whether the finger went down on an element that takes hits (so it is the UI's).
    bool ownsFinger(int finger) const;
    // The component handling the finger's press, or null.
    Component* pressedBy(int finger) const;

    // The hits of the last hit test made (reused storage).
    const std::vector<UiHit>& lastHits() const { return hits_; }

private:
    struct Press {
        bool active = false;
        bool dragging = false;
        int finger = 0;
        Ref<Component> handler;
        Vec2 pressPosition{0.0f};
    };

    Press* find(int finger);
    const Press* find(int finger) const;
    Component* handlerAt(const Scene& scene, Vec2 point);

    std::array<Press, Input::kMaxTouches> presses_{};
    std::vector<UiHit> hits_;
};

// The nearest enabled handler on `object` or above it, up to its canvas, that takes touches.
Component* pointerHandlerFor(GameObject& object);

}  // namespace engine
