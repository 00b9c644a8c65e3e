#pragma once
// Sprites: PNG images under the content folder, packed into the UI atlas on first use. A
// sprite can be a piece of a larger sheet, given as a rectangle of its pixels.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/ui/ui_atlas.h"

namespace engine {

class Assets;
struct Texture;

class SpriteCache {
public:
    explicit SpriteCache(UiAtlas& atlas) : atlas_(atlas) {}

    // The region of the image at `path`, or of its piece `pixelRect` (x, y from the top-left
    // corner, width, height; all zero: the whole image). Null when the image cannot be loaded
    // (said once per path).
    const AtlasRegion* find(Assets& assets, const std::string& path, Vec4 pixelRect = Vec4(0));

private:
    struct Entry {
        std::shared_ptr<const Texture> image;  // kept to pack again after the atlas starts over
        AtlasRegion region;
        uint32_t generation = 0;
        AtlasRegion piece;
        Vec4 pieceRect{0.0f};
    };

    UiAtlas& atlas_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace engine
