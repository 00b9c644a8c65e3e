#pragma once
// A vertical list a finger drags: `content`, a child anchored to the view's top, moves up and
// down within the reach of its children, from its first child at the top to its last at the
// bottom. Having no mask, the view hides the children of its content that do not lie wholly
// inside it (their group alpha goes to 0 and lets touches through). A drag that starts on a
// button of the list scrolls it instead of pressing the button.
//
//   {"type": "ScrollView", "content": "@Entries"}
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class ScreenRect;

class ScrollView final : public Component, public PointerHandler {
public:
    Ref<ScreenRect> content;

    void visitFields(FieldVisitor& v) override;
    void onStart() override;
    void lateUpdate() override;

    bool takesDrag() const override { return true; }
    void onBeginDrag(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;

    // Moves the content up by `units` (canvas units; negative moves it down), within its reach.
    void scrollBy(float units);
    // How far the content is moved up from its place in the template.
    float offset() const { return offset_; }
    // The most it can move up: what its children reach below the view's bottom.
    float reach() const;
    // Back to the top (a list filled anew).
    void scrollToTop();

private:
    float shiftSinceLayout() const;

    float offset_ = 0;
    float laidOffset_ = 0;
    float restY_ = 0;
    bool restKnown_ = false;
};

}  // namespace engine
