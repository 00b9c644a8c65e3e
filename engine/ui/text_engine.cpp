/*
 * Serves laid-out texts from a ring of slots keyed by text, font, size and wrap width. A request
 * compares hashes, then full keys; on a miss it opens the font, picks a slot and lays the decoded
 * text out into that slot's storage. Callers share ownership of the result, and a use count above
 * one is what keeps a layout from being overwritten.
 */
#include "engine/ui/text_engine.h"

#include <charconv>
#include <functional>

#include "engine/core/assets.h"

namespace engine {
namespace {

constexpr size_t kReservedGlyphs = 48;

void appendNumber(std::string& s, int n) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    s.append(digits, end);
}

}  // namespace

TextEngine::TextEngine(Assets& assets, UiAtlas& atlas)
    : assets_(assets), glyphs_(atlas), slots_(kCachedLayouts) {}

FontFace* TextEngine::face(std::string_view font) {
    if (font.empty()) font = kDefaultFont;
    for (const OpenFont& f : openFonts_)
        if (f.path == font) return f.face;
    FontFace* opened = fonts_.open(assets_.resolvePath(font));
    // A null face is stored as well, so a font that fails to open is tried once.
    openFonts_.push_back({std::string(font), opened});
    return opened;
}

std::shared_ptr<const TextLayout> TextEngine::layout(std::string_view text, std::string_view font,
                                                     int pixelSize, float maxWidth) {
    // The zero bytes keep the parts apart: text "ab" with font "c" and text "a" with font "bc" get
    // different keys.
    key_.assign(text);
    key_ += '\0';
    key_.append(font);
    key_ += '\0';
    appendNumber(key_, pixelSize);
    key_ += '/';
    appendNumber(key_, int(maxWidth));
    const uint64_t hash = std::hash<std::string_view>()(key_);
    for (const Slot& slot : slots_)
        if (slot.hash == hash && slot.layout && slot.key == key_) return slot.layout;

    FontFace* primary = face(font);
    if (!primary) return nullptr;
    // The next slot whose layout no label shows; when every one is shown, a new layout.
    size_t tries = 0;
    while (tries < slots_.size() && slots_[next_].layout && slots_[next_].layout.use_count() > 1) {
        next_ = (next_ + 1) % slots_.size();
        ++tries;
    }
    Slot& slot = slots_[next_];
    next_ = (next_ + 1) % slots_.size();
    // Replacing the pointer gives up only the slot's reference; labels that hold the old layout
    // keep it alive.
    if (!slot.layout || slot.layout.use_count() > 1) {
        // Room for a line of a few words, so that short texts taking turns in the slots do not
        // grow them.
        slot.layout = std::make_shared<TextLayout>();
        slot.layout->glyphs.reserve(kReservedGlyphs);
        slot.layout->lines.reserve(4);
        slot.key.reserve(kReservedGlyphs);
    }
    slot.hash = hash;
    slot.key.assign(key_);
    decodeUtf8(text, codePoints_);
    layOutText(fonts_, *primary, pixelSize, codePoints_, maxWidth, *slot.layout, scratch_);
    ++made_;
    return slot.layout;
}

}  // namespace engine
