#pragma once
// The one texture every UI quad samples: sprites and glyphs packed on shelves into an RGBA
// image, with a white pixel for flat colour. Glyphs are stored white with their coverage as
// alpha, so a tint colours them like a sprite. When it is full it starts again empty and its
// generation changes: whoever holds regions rebuilds them.
#include <cstdint>
#include <vector>

#include "engine/math/types.h"

namespace engine {

struct AtlasRegion {
    Vec2 uvMin{0.0f};  // uv (0, 0) is the image's first row; regions are stored upright
    Vec2 uvMax{0.0f};
    int width = 0;  // pixels
    int height = 0;
    bool valid() const { return width > 0 && height > 0; }
    // The atlas coordinates of a point of the region given as a fraction of it, (0, 0) at its
    // bottom-left corner and (1, 1) at its top-right.
    Vec2 uvAt(Vec2 fraction) const {
        return {uvMin.x + (uvMax.x - uvMin.x) * fraction.x,
                uvMax.y + (uvMin.y - uvMax.y) * fraction.y};
    }
};

class UiAtlas {
public:
    static constexpr int kDefaultSize = 2048;
    explicit UiAtlas(int size = kDefaultSize);

    int size() const { return size_; }
    uint32_t generation() const { return generation_; }
    // uv of a pixel that is opaque white.
    Vec2 whiteUv();

    // Copies an image into the atlas (top row first); an invalid region when it does not fit
    // even in an empty atlas. `rgba` false: one byte a pixel, the coverage of a white glyph.
    // Call resetIfFull() first when a frame's regions must survive together.
    AtlasRegion add(int width, int height, const uint8_t* pixels, bool rgba);
    // Whether a region of this size still fits without starting over.
    bool fits(int width, int height) const;
    // Starts again empty (new generation).
    void reset();

    // The rows in use, from the top: empty until something is first packed (an unused atlas
    // costs no memory), and never more than the packed shelves need.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    int rows() const { return int(pixels_.size() / (size_t(size_) * 4)); }
    // Without a GPU nobody reads the pixels: the atlas then packs regions as ever (the same
    // places, the same generations) but keeps no pixels at all.
    void setKeepsPixels(bool keeps);
    // Rows changed since the last upload, [first, end); empty when first == end.
    int dirtyFirst() const { return dirtyFirst_; }
    int dirtyEnd() const { return dirtyEnd_; }
    void markUploaded() { dirtyFirst_ = dirtyEnd_ = 0; }

private:
    bool place(int width, int height, int& x, int& y);
    void ensurePixels();
    // Rows [0, end) kept, the new ones transparent.
    void keepRows(int end);
    void markDirty(int first, int end);

    int size_;
    bool keepsPixels_ = true;
    std::vector<uint8_t> pixels_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    uint32_t generation_ = 1;
    int dirtyFirst_ = 0, dirtyEnd_ = 0;
};

}  // namespace engine
