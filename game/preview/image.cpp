/*
 * Draws on RGBA images in plain memory, four bytes a pixel, where pixel (x, y) starts at byte (y *
 * width + x) * 4. Every write replaces the pixel, alpha included; nothing is blended. Text is
 * turned into rectangles by the font library and painted through fillRect, which also does its
 * clipping.
 */
#include "game/preview/image.h"

#include <algorithm>
#include <cmath>
#include <string>

// A font of quads in a header of static functions, not all of which are used here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wconversion"
#include <stb_easy_font.h>
#pragma GCC diagnostic pop

namespace game {
namespace {

uint8_t toByte(float value) {
    // Clamped before rounding, so that values outside 0 to 1 saturate instead of wrapping in the
    // byte: 0.5 gives 128, 1.2 gives 255.
    return uint8_t(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// The font's quads: four vertices of x, y, z and a colour each.
struct FontVertex {
    float x, y, z;
    uint8_t color[4];
};
// The font library writes raw 16-byte vertices into the buffer, so this struct must match them
// exactly.
static_assert(sizeof(FontVertex) == 16);
constexpr int kFontCapHeight = 7;

}  // namespace

engine::Texture makeImage(int width, int height, engine::Color fill) {
    engine::Texture image;
    image.width = std::max(width, 0);
    image.height = std::max(height, 0);
    // Widened before multiplying, so that the product of large sides does not overflow an int.
    image.rgba.resize(size_t(image.width) * size_t(image.height) * 4);
    fillRect(image, 0, 0, image.width, image.height, fill);
    return image;
}

engine::Color pixelAt(const engine::Texture& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return engine::Color(0.0f);
    const uint8_t* p = &image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
    return engine::Color(p[0], p[1], p[2], p[3]) / 255.0f;
}

void fillRect(engine::Texture& image, int x, int y, int w, int h, engine::Color color) {
    const uint8_t bytes[4] = {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
    // A rectangle at x = -5 with a width of 12 fills columns 0 to 6. One wholly outside, or with
    // no positive size, leaves the loops empty.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, image.width), y1 = std::min(y + h, image.height);
    for (int row = y0; row < y1; ++row)
        for (int column = x0; column < x1; ++column)
            std::copy_n(bytes, 4,
                        &image.rgba[(size_t(row) * size_t(image.width) + size_t(column)) * 4]);
}

void paste(engine::Texture& image, const engine::Texture& source, int x, int y) {
    const int x0 = std::max(x, 0), x1 = std::min(x + source.width, image.width);
    // Without this a source lying off to one side would give a negative width, which becomes an
    // enormous count when converted to size_t below.
    if (x0 >= x1) return;
    for (int row = std::max(y, 0); row < std::min(y + source.height, image.height); ++row) {
        // Starts past the columns and rows cut off at the left and top: pasted at x = -3, each row
        // is read from source column 3.
        const uint8_t* from =
            &source.rgba[(size_t(row - y) * size_t(source.width) + size_t(x0 - x)) * 4];
        std::copy_n(from, size_t(x1 - x0) * 4,
                    &image.rgba[(size_t(row) * size_t(image.width) + size_t(x0)) * 4]);
    }
}

engine::Texture halved(const engine::Texture& source) {
    engine::Texture half;
    half.width = source.width / 2;
    half.height = source.height / 2;
    half.rgba.resize(size_t(half.width) * size_t(half.height) * 4);
    const auto byte = [&](int x, int y, int channel) {
        return int(
            source.rgba[(size_t(y) * size_t(source.width) + size_t(x)) * 4 + size_t(channel)]);
    };
    for (int y = 0; y < half.height; ++y)
        for (int x = 0; x < half.width; ++x)
            for (int c = 0; c < 4; ++c) {
                // Each channel is averaged by itself, alpha too, so colours are not weighted by
                // their opacity. The 2 added below rounds to nearest: 10, 10, 11, 11 sum to 42 and
                // give 44 / 4 = 11.
                const int sum = byte(2 * x, 2 * y, c) + byte(2 * x + 1, 2 * y, c) +
                                byte(2 * x, 2 * y + 1, c) + byte(2 * x + 1, 2 * y + 1, c);
                half.rgba[(size_t(y) * size_t(half.width) + size_t(x)) * 4 + size_t(c)] =
                    uint8_t((sum + 2) / 4);
            }
    return half;
}

void drawText(engine::Texture& image, std::string_view text, int x, int y, int scale,
              engine::Color color) {
    std::string copy(text);  // the font reads a mutable string
    // About 270 bytes a character, as the font says.
    std::vector<FontVertex> quads(copy.size() * 20 + 4);
    // Returns the number of quads, four vertices each. The null colour leaves the library's
    // default in the vertices, which is ignored here in favour of `color`.
    const int count = stb_easy_font_print(0, 0, copy.data(), nullptr, quads.data(),
                                          int(quads.size() * sizeof(FontVertex)));
    for (int q = 0; q < count; ++q) {
        // The quads are upright rectangles, so their extremes describe them fully, whatever the
        // order of the corners.
        float minX = quads[size_t(q) * 4].x, maxX = minX;
        float minY = quads[size_t(q) * 4].y, maxY = minY;
        for (int v = 1; v < 4; ++v) {
            const FontVertex& p = quads[size_t(q) * 4 + size_t(v)];
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
        const int left = x + int(std::lround(minX * float(scale)));
        const int top = y + int(std::lround(minY * float(scale)));
        fillRect(image, left, top, int(std::lround((maxX - minX) * float(scale))),
                 int(std::lround((maxY - minY) * float(scale))), color);
    }
}

int textWidth(std::string_view text, int scale) {
    // The copy supplies the terminating null that the font reads up to and a string_view need not
    // have. For text of several lines the result is the widest one.
    std::string copy(text);
    return stb_easy_font_width(copy.data()) * scale;
}

int textHeight(int scale) {
    return kFontCapHeight * scale;
}

}  // namespace game
