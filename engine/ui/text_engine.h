#pragma once
// Text for the UI: the fonts, the glyphs in the atlas and the laid-out texts, cached per
// string and style so that a text shown again is not shaped again. The cache is a fixed ring
// of slots whose storage is reused, so laying out new texts (a score that changes every frame)
// takes nothing from the heap once the slots have grown to their texts' sizes.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/font_library.h"
#include "engine/ui/glyph_cache.h"
#include "engine/ui/text_layout.h"

namespace engine {

class Assets;

inline constexpr std::string_view kDefaultFont = "fonts/DejaVuSans.ttf";

class TextEngine {
public:
    static constexpr size_t kCachedLayouts = 256;

    TextEngine(Assets& assets, UiAtlas& atlas);

    // The text laid out in the font (an asset path, empty: the game's own) at `pixelSize`,
    // wrapped at `maxWidth` pixels when > 0. Null when the font cannot be opened. A layout
    // stays valid for as long as it is held.
    std::shared_ptr<const TextLayout> layout(std::string_view text, std::string_view font,
                                             int pixelSize, float maxWidth);
    FontLibrary& fonts() { return fonts_; }
    GlyphCache& glyphs() { return glyphs_; }
    // Layouts made (not found in the cache) so far.
    size_t layoutsMade() const { return made_; }

private:
    struct Slot {
        uint64_t hash = 0;
        std::string key;
        std::shared_ptr<TextLayout> layout;
    };
    struct OpenFont {
        std::string path;
        FontFace* face = nullptr;
    };

    FontFace* face(std::string_view font);

    Assets& assets_;
    FontLibrary fonts_;
    GlyphCache glyphs_;
    std::vector<Slot> slots_;
    size_t next_ = 0;  // the slot the next new layout takes
    std::string key_;
    std::vector<char32_t> codePoints_;
    std::vector<OpenFont> openFonts_;
    TextScratch scratch_;
    size_t made_ = 0;
};

}  // namespace engine
