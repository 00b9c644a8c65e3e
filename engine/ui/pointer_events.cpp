/*
 * Follows each finger from touch-down to lift and turns its phases into calls on one widget at a
 * time. A touch that begins on a graphic claims a press slot, and later frames look that slot up
 * by finger id, so a touch that began elsewhere stays ignored even if it slides onto the UI. The
 * slot holds a Ref to the component, which is read again each frame and may be null. Hit tests
 * share one result list, which each new test overwrites.
 */
#include "engine/ui/pointer_events.h"

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_handler.h"

namespace engine {
namespace {

PointerHandler* asHandler(Component* c) {
    // Handlers inherit from Component and PointerHandler side by side, so moving between the two
    // bases takes a dynamic cast.
    return dynamic_cast<PointerHandler*>(c);
}

}  // namespace

Component* pointerHandlerFor(GameObject& object) {
    for (Transform* t = &object.transform(); t; t = t->parent()) {
        GameObject& o = t->gameObject();
        PointerHandler* h = o.getComponent<PointerHandler>();
        auto* c = dynamic_cast<Component*>(h);
        // A handler that is disabled or refuses touches does not stop the search; the walk goes on
        // to its parent.
        if (c && c->isActiveAndEnabled() && h->takesPointer()) return c;
        // Tested after the handler, so one on the canvas object itself still counts.
        if (o.getComponent<Canvas>()) break;
    }
    return nullptr;
}

// The nearest enabled handler above `handler`'s object, up to its canvas, that takes drags.
Component* dragHandlerAbove(const Component& handler) {
    // The canvas bounds the search, so a handler on the canvas object has nothing above it to ask.
    if (handler.gameObject().getComponent<Canvas>()) return nullptr;
    for (Transform* t = handler.gameObject().transform().parent(); t; t = t->parent()) {
        GameObject& o = t->gameObject();
        PointerHandler* h = o.getComponent<PointerHandler>();
        auto* c = dynamic_cast<Component*>(h);
        if (c && c->isActiveAndEnabled() && h->takesPointer() && h->takesDrag()) return c;
        if (o.getComponent<Canvas>()) break;
    }
    return nullptr;
}

PointerEvents::Press* PointerEvents::find(int finger) {
    for (Press& p : presses_)
        if (p.active && p.finger == finger) return &p;
    return nullptr;
}

const PointerEvents::Press* PointerEvents::find(int finger) const {
    for (const Press& p : presses_)
        if (p.active && p.finger == finger) return &p;
    return nullptr;
}

bool PointerEvents::ownsFinger(int finger) const {
    return find(finger) != nullptr;
}

Component* PointerEvents::pressedBy(int finger) const {
    const Press* p = find(finger);
    return p ? p->handler.get() : nullptr;
}

Component* PointerEvents::handlerAt(const Scene& scene, Vec2 point) {
    hitTestAll(scene, point, hits_);
    // Only the frontmost graphic counts: if nothing from it upwards answers, graphics behind it
    // are not tried.
    return hits_.empty() ? nullptr : pointerHandlerFor(*hits_.front().object);
}

void PointerEvents::update(Scene& scene, const Input& input) {
    for (int i = 0; i < input.touchCount(); ++i) {
        const Touch& touch = input.touch(i);
        PointerEvent e{touch.fingerId, touch.position, touch.position, touch.deltaPosition};
        if (touch.phase == TouchPhase::Began) {
            hitTestAll(scene, touch.position, hits_);
            // With no hit no press is stored, and ownsFinger stays false for this finger.
            if (hits_.empty()) continue;
            Press* press = nullptr;
            for (Press& p : presses_)
                if (!p.active) {
                    press = &p;
                    break;
                }
            if (!press) continue;
            Component* handler = pointerHandlerFor(*hits_.front().object);
            *press = {true, false, touch.fingerId, handler, touch.position};
            // The press is stored even without a handler, so a plain panel still owns the finger.
            // It is also stored before this call, so pressedBy already answers inside the
            // callback.
            if (handler) asHandler(handler)->onPointerDown(e);
            continue;
        }
        Press* press = find(touch.fingerId);
        if (!press) continue;
        e.pressPosition = press->pressPosition;
        Component* handler = press->handler.get();
        PointerHandler* h = handler ? asHandler(handler) : nullptr;
        if (touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Stationary) {
            // Distance is measured from the press point, not from the last frame, and must exceed
            // the threshold: with 10, a move of (6, 8) is not yet a drag. Once set, the flag stays
            // for the rest of the press, even if the finger returns.
            if (!press->dragging &&
                glm::length(touch.position - press->pressPosition) > dragThreshold) {
                press->dragging = true;
                if (h && !h->takesDrag()) {
                    // The pressed widget gets its release and no click, and the press passes to
                    // the one above, which receives onBeginDrag without an onPointerDown. If none
                    // above takes drags, the pressed widget keeps the drag itself.
                    if (Component* above = dragHandlerAbove(*handler)) {
                        h->onPointerUp(e);
                        press->handler = Ref<Component>(above);
                        h = asHandler(above);
                    }
                }
                // This frame's movement arrives here and not through onDrag, so a handler that
                // follows the finger must use this event's delta too.
                if (h) h->onBeginDrag(e);
            } else if (press->dragging && h && touch.phase == TouchPhase::Moved) {
                h->onDrag(e);
            }
            continue;
        }
        // Ended or canceled: the press ends; a release over the same handler clicks.
        press->active = false;
        // The slot is already free at this point, so ownsFinger answers false during the callbacks
        // that follow.
        if (!h) continue;
        h->onPointerUp(e);
        if (press->dragging) {
            // A drag ends with onPointerUp followed by onEndDrag, while a click comes after
            // onPointerUp. The enabled test runs after the release call, which may itself have
            // disabled the widget.
            h->onEndDrag(e);
        } else if (touch.phase == TouchPhase::Ended &&
                   handlerAt(scene, touch.position) == handler && handler->isActiveAndEnabled()) {
            h->onPointerClick(e);
        }
    }
    // A finger the input no longer reports ends its press without a click.
    for (Press& p : presses_) {
        if (!p.active) continue;
        bool present = false;
        for (int i = 0; i < input.touchCount() && !present; ++i)
            present = input.touch(i).fingerId == p.finger;
        // Fingers lifted normally were released above and are inactive by now. For the rest the
        // input has no current position, so the press point serves as both positions.
        if (present) continue;
        p.active = false;
        if (Component* c = p.handler.get())
            asHandler(c)->onPointerUp({p.finger, p.pressPosition, p.pressPosition});
    }
}

}  // namespace engine
