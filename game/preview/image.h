#pragma once
// Drawing on images in memory (engine::Texture: RGBA, top row first): the little that sheets of
// previews need.
#include <string_view>

#include "engine/math/types.h"
#include "engine/render/texture.h"

namespace game {

engine::Texture makeImage(int width, int height, engine::Color fill);
// The pixel at (column, row from the top); (0, 0, 0, 0) outside the image.
engine::Color pixelAt(const engine::Texture& image, int x, int y);
// Clipped to the image.
void fillRect(engine::Texture& image, int x, int y, int w, int h, engine::Color color);
// Copies `source` with its top-left corner at (x, y), clipped to the image.
void paste(engine::Texture& image, const engine::Texture& source, int x, int y);
// Half the size, each pixel the mean of four (an odd last row or column is dropped).
engine::Texture halved(const engine::Texture& source);

// Text in a small built-in pixel font (printable ASCII), `scale` pixels a font pixel, with its
// top-left corner at (x, y).
void drawText(engine::Texture& image, std::string_view text, int x, int y, int scale,
              engine::Color color);
int textWidth(std::string_view text, int scale);
// Of a line of capitals.
int textHeight(int scale);

}  // namespace game
