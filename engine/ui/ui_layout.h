#pragma once
// The layout pass: fits each enabled canvas to the screen and lays out every active screen
// rectangle below it, parents before children.
#include "engine/math/types.h"

namespace engine {

class Canvas;
class GameObject;
struct UiRect;

// Lays out the canvas and its descendants for a screen of `screenSize` pixels.
void layOutCanvas(Canvas& canvas, Vec2 screenSize);

}  // namespace engine
