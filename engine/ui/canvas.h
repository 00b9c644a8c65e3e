#pragma once
// A canvas: the root of a screen of UI. It covers the screen, scaled so that a layout made for
// the reference resolution looks the same on any screen (see canvas_scaler.h): its transform
// sits at the screen's centre, scaled by the scale factor, and its rectangle is the screen in
// canvas units. Canvases draw in `sortOrder` (higher on top), each after the 3D picture.
//
//   {"name": "Screen", "components": [{"type": "Canvas", "matchWidthOrHeight": 0}], "children": [
//       {"name": "Title", "components": [{"type": "ScreenRect", "anchorMin": [0.5, 1], ...}]}]}
#include <span>

#include "engine/core/component.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class Scene;

class Canvas final : public Component {
public:
    Vec2 referenceResolution = kReferenceResolution;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;  // 0: scale with the width, 1: with the height
    int sortOrder = 0;

    void visitFields(FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;

    // Set by the last layout.
    float scaleFactor() const { return scaleFactor_; }
    // The screen and its safe area, in canvas units around the canvas's centre.
    const UiRect& rect() const { return rect_; }
    const UiRect& safeRect() const { return safeRect_; }

    // Fits the canvas to a screen of this size in pixels and its safe area.
    void fitScreen(Vec2 screenSize);

    // The scene's enabled canvases, in the order they were enabled.
    static std::span<Canvas* const> enabled(const Scene& scene);

private:
    float scaleFactor_ = 1;
    UiRect rect_;
    UiRect safeRect_;
};

}  // namespace engine
