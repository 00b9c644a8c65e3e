#pragma once
// Registers the player's UI components (canvas, screen rectangles, images, text, widgets), so
// that scene data and templates can name them.

namespace engine {

void registerUiTypes();

}  // namespace engine
