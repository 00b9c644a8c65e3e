#include "engine/ui/text_engine.h"

#include "engine/core/assets.h"

namespace engine {

std::shared_ptr<const TextLayout> TextEngine::layout(std::string_view text, const std::string& font,
                                                     int pixelSize, float maxWidth) {
    key_.assign(text);
    key_ += '\0';
    key_ += font;
    key_ += '\0';
    key_ += std::to_string(pixelSize);
    key_ += '/';
    key_ += std::to_string(int(maxWidth));
    if (auto it = cache_.find(key_); it != cache_.end()) return it->second;
    FontFace* face = fonts_.open(assets_.resolvePath(font.empty() ? kDefaultFont : font));
    if (!face) return nullptr;
    auto made = std::make_shared<TextLayout>();
    decodeUtf8(text, codePoints_);
    layOutText(fonts_, *face, pixelSize, codePoints_, maxWidth, *made);
    ++made_;
    if (cache_.size() >= kCachedLayouts) cache_.clear();  // those in use live on with their users
    cache_.emplace(key_, made);
    return made;
}

}  // namespace engine
