/*
 * Breaks a text into shaped lines. layOutText() resets the output, reads the line metrics from the
 * primary font and hands each paragraph to wrapParagraph(), which emits it whole or splits it by
 * width. The glyphs of all lines share one vector, in which each TextLine marks its range. A
 * paragraph that has to be split is shaped whole to measure it, then again line by line, since its
 * glyphs can differ once it is cut.
 */
#include "engine/ui/text_layout.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <linebreak.h>

#include <algorithm>

#include "engine/ui/font_library.h"

namespace engine {
namespace {

bool isSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

// Trailing spaces go before shaping, so they do not add to the width used for alignment. An empty
// span still adds a line, which gives a blank paragraph its height.
void addLine(FontLibrary& fonts, FontFace& primary, int pixelSize, std::span<const char32_t> text,
             bool rightToLeft, TextLayout& out) {
    while (!text.empty() && isSpace(text.back())) text = text.first(text.size() - 1);
    TextLine line;
    line.firstGlyph = out.glyphs.size();
    line.rightToLeft = rightToLeft;
    line.width = shapeLine(fonts, primary, pixelSize, text, rightToLeft, out.glyphs);
    line.glyphCount = out.glyphs.size() - line.firstGlyph;
    out.lines.push_back(line);
}

// The paragraph's lines: a greedy fill in reading order over the shaped widths.
void wrapParagraph(FontLibrary& fonts, FontFace& primary, int pixelSize,
                   std::span<const char32_t> text, float maxWidth, TextLayout& out,
                   TextScratch& scratch) {
    // Decided once for the paragraph, so that its lines all run the same way.
    const bool rtl = isRightToLeft(text);
    if (maxWidth <= 0) {
        addLine(fonts, primary, pixelSize, text, rtl, out);
        return;
    }
    std::vector<ShapedGlyph>& shaped = scratch.shaped;
    shaped.clear();
    const float width = shapeLine(fonts, primary, pixelSize, text, rtl, shaped);
    if (width <= maxWidth) {
        // The line is pushed before the glyphs are inserted, because firstGlyph is the vector's
        // size before they arrive.
        out.lines.push_back({out.glyphs.size(), shaped.size(), width, rtl});
        out.glyphs.insert(out.glyphs.end(), shaped.begin(), shaped.end());
        return;
    }
    // Each character's share of the advances (a cluster's on its first character).
    std::vector<float>& advance = scratch.advances;
    advance.assign(text.size(), 0.0f);
    for (const ShapedGlyph& g : shaped)
        if (g.cluster < text.size()) advance[g.cluster] += g.advance;
    std::vector<char>& breaks = scratch.breaks;
    breaks.resize(text.size());
    // A static local, so the library's setup runs once, before its first use.
    static const bool initialised = [] {
        init_linebreak();
        return true;
    }();
    (void)initialised;
    set_linebreaks_utf32(reinterpret_cast<const utf32_t*>(text.data()), text.size(), nullptr,
                         breaks.data());

    size_t start = 0;
    while (start < text.size()) {
        float used = 0;
        size_t lastBreak = start;  // a break allowed after text[lastBreak - 1]
        size_t i = start;
        for (; i < text.size(); ++i) {
            // Spaces may run past the width, as addLine() trims them. The test i > start puts at
            // least one character on a line, so the outer loop advances even when a single
            // character is too wide.
            if (!isSpace(text[i]) && used + advance[i] > maxWidth && i > start) break;
            used += advance[i];
            if (breaks[i] == LINEBREAK_ALLOWBREAK || breaks[i] == LINEBREAK_MUSTBREAK)
                lastBreak = i + 1;
        }
        size_t end = i;
        // With characters 10 wide and a width of 50, "abc defgh" overflows at "e"; the last break
        // is after the space, so the line is "abc" and "defgh" follows. Without a break the word
        // is cut at i.
        if (i < text.size() && lastBreak > start) end = lastBreak;
        addLine(fonts, primary, pixelSize, text.subspan(start, end - start), rtl, out);
        start = end;
        while (start < text.size() && isSpace(text[start])) ++start;
    }
}

}  // namespace

float TextLayout::width() const {
    float w = 0;
    for (const TextLine& line : lines) w = std::max(w, line.width);
    return w;
}

size_t TextLayout::missingGlyphs() const {
    return size_t(std::count_if(glyphs.begin(), glyphs.end(),
                                [](const ShapedGlyph& g) { return g.face == nullptr; }));
}

void layOutText(FontLibrary& fonts, FontFace& primary, int pixelSize,
                std::span<const char32_t> text, float maxWidth, TextLayout& out,
                TextScratch& scratch) {
    out.glyphs.clear();
    out.lines.clear();
    out.pixelSize = pixelSize;
    // The size must be set before the metrics are read, as they describe the face's current size.
    primary.setPixelSize(pixelSize);
    const FT_Size_Metrics& metrics = primary.face->size->metrics;
    // FreeType gives these in 64ths of a pixel: 1216 is 19 pixels.
    out.ascender = float(metrics.ascender) / 64.0f;
    out.lineHeight = float(metrics.height) / 64.0f;
    size_t start = 0;
    // The extra pass at text.size() closes the last paragraph, so "a\n" gives two lines and an
    // empty text one.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\n') continue;
        wrapParagraph(fonts, primary, pixelSize, text.subspan(start, i - start), maxWidth, out,
                      scratch);
        start = i + 1;
    }
}

}  // namespace engine
