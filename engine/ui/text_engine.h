#pragma once
// Text for the UI: the fonts, the glyphs in the atlas and the laid-out texts, cached per
// string and style so that a text shown again is not shaped again.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/font_library.h"
#include "engine/ui/glyph_cache.h"
#include "engine/ui/text_layout.h"

namespace engine {

class Assets;

inline constexpr std::string_view kDefaultFont = "fonts/DejaVuSans.ttf";

class TextEngine {
public:
    static constexpr size_t kCachedLayouts = 512;

    TextEngine(Assets& assets, UiAtlas& atlas) : assets_(assets), glyphs_(atlas) {}

    // The text laid out in the font (an asset path) at `pixelSize`, wrapped at `maxWidth`
    // pixels when > 0. Null when the font cannot be opened.
    std::shared_ptr<const TextLayout> layout(std::string_view text, const std::string& font,
                                             int pixelSize, float maxWidth);
    FontLibrary& fonts() { return fonts_; }
    GlyphCache& glyphs() { return glyphs_; }
    // Layouts made (not found in the cache) so far.
    size_t layoutsMade() const { return made_; }

private:
    Assets& assets_;
    FontLibrary fonts_;
    GlyphCache glyphs_;
    std::unordered_map<std::string, std::shared_ptr<const TextLayout>> cache_;
    std::string key_;
    std::vector<char32_t> codePoints_;
    size_t made_ = 0;
};

}  // namespace engine
