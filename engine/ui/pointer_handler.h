#pragma once
// What a widget answers: presses, releases and clicks of a finger (or the mouse) on it, and a
// drag once the finger has moved past the drag threshold (which ends the chance of a click).
// Implemented by components beside the Component base; the event system finds the nearest one
// on the touched element or above it.
#include "engine/math/types.h"

namespace engine {

struct PointerEvent {
    int finger = 0;
    Vec2 position{0.0f};       // screen pixels, y upwards
    Vec2 pressPosition{0.0f};  // where the finger went down
    Vec2 delta{0.0f};          // since the last frame
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    // Whether it takes touches now (a disabled button lets them through to nothing).
    virtual bool takesPointer() const { return true; }
    // Whether it takes drags begun on the widgets below it (a scrolling list under its buttons):
    // such a drag leaves the widget pressed and goes to the nearest one above that takes it.
    virtual bool takesDrag() const { return false; }
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    // Released over the element it went down on, without dragging.
    virtual void onPointerClick(const PointerEvent&) {}
    virtual void onBeginDrag(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onEndDrag(const PointerEvent&) {}
};

}  // namespace engine
