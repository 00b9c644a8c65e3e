#pragma once
// The layout pass: fits each enabled canvas to the screen and lays out every active screen
// rectangle below it, parents before children, collecting the graphics in drawing order
// (a parent under its children, earlier siblings under later ones).
#include <vector>

#include "engine/math/types.h"

namespace engine {

class Canvas;
class Graphic;

// What groups above an element make of it.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksTouches = true;
};

struct UiDrawItem {
    Graphic* graphic = nullptr;
    float alpha = 1;
};

// Lays out the canvas and its descendants for a screen of `screenSize` pixels, and appends
// their enabled graphics to `items` when given.
void layOutCanvas(Canvas& canvas, Vec2 screenSize, std::vector<UiDrawItem>* items = nullptr,
                  bool rightToLeft = false);

// The groups above and on `object` combined, up to the first that ignores its parents' groups.
class GameObject;
GroupState groupStateOf(const GameObject& object);

}  // namespace engine
