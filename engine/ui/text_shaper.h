#pragma once
// Shaping one line of text: FriBidi resolves the directions (right-to-left runs and the
// left-to-right numbers and words inside them), HarfBuzz picks and places each run's glyphs
// (Arabic joining, ligatures, marks, kerning); each character is set in the primary font when
// it has it, else in a fallback font that does.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math/types.h"

namespace engine {

struct FontFace;
class FontLibrary;

struct ShapedGlyph {
    FontFace* face = nullptr;  // null: no font has the character, drawn as a box
    uint32_t glyph = 0;
    float x = 0;        // pen position along the line, pixels
    Vec2 offset{0.0f};  // from the pen, pixels, y upwards
    float advance = 0;
    uint32_t cluster = 0;  // index of its first character in the text shaped
};

// Whether a paragraph reads right to left: its first strongly directed character does.
bool isRightToLeft(std::span<const char32_t> text);

// Appends the glyphs of `text` in visual order, left to right, starting at pen position 0;
// returns the line's width in pixels. `rightToLeft`: the paragraph's direction.
float shapeLine(FontLibrary& fonts, FontFace& primary, int pixelSize,
                std::span<const char32_t> text, bool rightToLeft, std::vector<ShapedGlyph>& out);

// UTF-8 to code points; malformed bytes become U+FFFD.
void decodeUtf8(std::string_view utf8, std::vector<char32_t>& out);

}  // namespace engine
