/*
 * Looks glyphs up by face, size and index, and on a miss rasterises them with FreeType and packs
 * them into the atlas. Cached regions hold for one atlas generation, so find compares generations
 * before the lookup and again after adding. The returned reference lasts until a later find
 * empties the map.
 */
#include "engine/ui/glyph_cache.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>

#include "engine/ui/font_library.h"

namespace engine {

const CachedGlyph& GlyphCache::find(FontFace& face, uint32_t glyph, int pixelSize) {
    if (generation_ != atlas_.generation()) {
        glyphs_.clear();
        generation_ = atlas_.generation();
    }
    // Face 2, size 32, glyph 65 give 0x0002002000000041.
    const uint64_t key = uint64_t(face.id) << 48 | uint64_t(pixelSize & 0xffff) << 32 | glyph;
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    CachedGlyph cached;
    face.setPixelSize(pixelSize);
    if (FT_Load_Glyph(face.face, glyph, FT_LOAD_DEFAULT) == 0 &&
        FT_Render_Glyph(face.face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
        const FT_GlyphSlot slot = face.face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        const int w = int(bitmap.width), h = int(bitmap.rows);
        // Glyphs without usable pixels keep an invalid region but are still cached, so they are
        // not rasterised again.
        if (w > 0 && h > 0 && bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            rows_.resize(size_t(w) * size_t(h));
            for (int row = 0; row < h; ++row)
                std::memcpy(&rows_[size_t(row) * size_t(w)], bitmap.buffer + row * bitmap.pitch,
                            size_t(w));
            cached.region = atlas_.add(w, h, rows_.data(), false);
            cached.bearing = Vec2(float(slot->bitmap_left), float(slot->bitmap_top));
        }
    }
    // The atlas may have started over to make room: what was cached before is gone.
    if (generation_ != atlas_.generation()) {
        // Clearing before the insertion keeps the new glyph, whose region belongs to the new
        // generation.
        glyphs_.clear();
        generation_ = atlas_.generation();
    }
    return glyphs_.emplace(key, cached).first->second;
}

}  // namespace engine
