#pragma once
// What graphics build their quads from: the shared atlas, the sprites and glyphs in it, the
// texts laid out and the content folder they come from. The UI system owns one.
#include "engine/ui/sprite_cache.h"
#include "engine/ui/text_engine.h"
#include "engine/ui/ui_atlas.h"

namespace engine {

class Assets;

struct UiResources {
    explicit UiResources(Assets& contentAssets, int atlasSize = UiAtlas::kDefaultSize)
        : assets(&contentAssets), atlas(atlasSize), sprites(atlas), text(contentAssets, atlas) {}
    UiResources(const UiResources&) = delete;
    UiResources& operator=(const UiResources&) = delete;

    Assets* assets;
    UiAtlas atlas;
    SpriteCache sprites;
    TextEngine text;
};

}  // namespace engine
