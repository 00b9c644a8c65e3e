#pragma once
// RGBA pictures in memory, top row first, and the few things the previews do with them.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/types.h"

namespace game {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    Image() = default;
    Image(int w, int h, engine::Color fill);
    bool empty() const { return width <= 0 || height <= 0; }
    // The pixel at (column, row from the top); (0, 0, 0, 0) outside the picture.
    engine::Color at(int x, int y) const;
    // Clipped to the picture.
    void fillRect(int x, int y, int w, int h, engine::Color color);
    // Copies `source` with its top-left corner at (x, y), clipped to the picture.
    void paste(const Image& source, int x, int y);
};

// Half the size, each pixel the mean of four (an odd last row or column is dropped).
Image halved(const Image& source);

// Text in a small built-in pixel font (printable ASCII), `scale` pixels a font pixel, with its
// top-left corner at (x, y).
void drawText(Image& image, std::string_view text, int x, int y, int scale, engine::Color color);
// Width and height of `text` drawn at `scale`.
int textWidth(std::string_view text, int scale);
int textHeight(int scale);

}  // namespace game
