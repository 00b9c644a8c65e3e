/*
 * Maps image paths to regions of the shared UI atlas, loading each path once and packing its
 * pixels again when the atlas generation has changed.
 */
#include "engine/ui/sprite_cache.h"

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace engine {

const AtlasRegion* SpriteCache::find(Assets& assets, const std::string& path, Vec4 pixelRect) {
    if (path.empty()) return nullptr;
    auto it = entries_.find(path);
    if (it == entries_.end()) {
        std::string error;
        Entry entry;
        entry.image = loadTexture(assets.resolvePath(path), error);
        if (!entry.image) log::error("UI sprite " + path + ": " + error);
        // A failed load is stored too, as a null image, so it is not tried again.
        it = entries_.emplace(path, std::move(entry)).first;
    }
    Entry& e = it->second;
    if (!e.image) return nullptr;
    if (e.generation != atlas_.generation()) {
        e.region = atlas_.add(e.image->width, e.image->height, e.image->rgba.data(), true);
        e.generation = atlas_.generation();
        // Only positive widths reach the comparison below, so -1 forces the piece to be recomputed
        // from the new region.
        e.pieceRect = Vec4(-1.0f);
    }
    if (!e.region.valid()) return nullptr;
    if (pixelRect.z <= 0 || pixelRect.w <= 0) return &e.region;
    if (pixelRect != e.pieceRect) {
        const Vec2 size(float(e.region.width), float(e.region.height));
        const Vec2 span = e.region.uvMax - e.region.uvMin;
        // An x of 16 in a sheet 64 pixels wide moves a quarter of the region's UV span.
        e.piece.uvMin = e.region.uvMin + Vec2(pixelRect.x, pixelRect.y) / size * span;
        e.piece.uvMax = e.region.uvMin +
                        Vec2(pixelRect.x + pixelRect.z, pixelRect.y + pixelRect.w) / size * span;
        e.piece.width = int(pixelRect.z);
        e.piece.height = int(pixelRect.w);
        e.pieceRect = pixelRect;
    }
    return &e.piece;
}

}  // namespace engine
