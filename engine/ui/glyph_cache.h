#pragma once
// Glyph bitmaps rasterised by FreeType at the size they are drawn (crisp at every size), each
// packed once into the UI atlas, found again by face, glyph and pixel size.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/ui/ui_atlas.h"

namespace engine {

struct FontFace;

struct CachedGlyph {
    AtlasRegion region;  // invalid for a glyph without pixels (a space)
    Vec2 bearing{0.0f};  // the bitmap's top-left corner from the pen, pixels, y upwards
};

class GlyphCache {
public:
    explicit GlyphCache(UiAtlas& atlas) : atlas_(atlas) {}
    const CachedGlyph& find(FontFace& face, uint32_t glyph, int pixelSize);

private:
    UiAtlas& atlas_;
    uint32_t generation_ = 0;
    std::unordered_map<uint64_t, CachedGlyph> glyphs_;
    std::vector<uint8_t> rows_;  // a bitmap without its row padding
};

}  // namespace engine
