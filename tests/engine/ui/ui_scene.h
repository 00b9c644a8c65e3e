#pragma once
// Small UI scenes for the tests: a canvas and elements placed by their rectangles.
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/screen_rect.h"

namespace engine::testing_ui {

inline Canvas& addCanvas(Scene& scene, float match = 0) {
    Canvas& c = scene.createObject("Canvas").addComponent<Canvas>();
    c.matchWidthOrHeight = match;
    return c;
}

// An element of `size` canvas units with its centre at `centre` (units from the canvas's
// bottom-left corner).
inline ScreenRect& addRect(GameObject& parent, const char* name, Vec2 centre, Vec2 size) {
    return addPlacedRect(parent, name, centre, size);
}

inline Image& addImage(GameObject& parent, const char* name, Vec2 centre, Vec2 size, Color color) {
    Image& image = addRect(parent, name, centre, size).gameObject().addComponent<Image>();
    image.color = color;
    return image;
}

}  // namespace engine::testing_ui
