#pragma once
// Laying out a text: paragraphs split at line feeds, each shaped, and when wrapping, broken
// into lines where Unicode allows a break (libunibreak: at spaces in Latin, between most CJK
// characters) so that each fits the width; each line is then shaped on its own, so that
// right-to-left runs are ordered within their line.
#include <span>
#include <vector>

#include "engine/ui/text_shaper.h"

namespace engine {

struct TextLine {
    size_t firstGlyph = 0;
    size_t glyphCount = 0;
    float width = 0;  // pixels
    bool rightToLeft = false;
};

struct TextLayout {
    std::vector<ShapedGlyph> glyphs;
    std::vector<TextLine> lines;
    int pixelSize = 0;
    float ascender = 0;    // pixels above the baseline of a line
    float lineHeight = 0;  // pixels from one baseline to the next
    float width() const;
    float height() const { return lineHeight * float(lines.size()); }
    size_t missingGlyphs() const;
};

// Working storage of layOutText, kept between calls so that they take nothing from the heap.
struct TextScratch {
    std::vector<ShapedGlyph> shaped;
    std::vector<float> advances;
    std::vector<char> breaks;
};

// Lays `text` out in `primary` at `pixelSize`; `maxWidth` > 0 wraps lines at that width
// (pixels), a word longer than a line breaking where it must.
void layOutText(FontLibrary& fonts, FontFace& primary, int pixelSize,
                std::span<const char32_t> text, float maxWidth, TextLayout& out,
                TextScratch& scratch);

}  // namespace engine
