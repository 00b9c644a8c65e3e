#pragma once
// A text label: a string set in a font at a size (canvas units), coloured, aligned in its
// screen rectangle, wrapped at its width, and optionally shrunk until it fits. Right-to-left
// scripts read right to left, Arabic letters join, and characters the font lacks come from a
// fallback font; a character no font has shows as a box.
//
//   {"type": "TextLabel", "text": "Level 3", "fontSize": 64, "alignment": "Center"}
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/ui/graphic.h"

namespace engine {

struct TextLayout;

enum class TextAlign { Left, Center, Right };
std::span<const std::string_view> enumNames(TextAlign);
enum class TextVerticalAlign { Top, Middle, Bottom };
std::span<const std::string_view> enumNames(TextVerticalAlign);

class TextLabel final : public Graphic {
public:
    std::string text;
    std::string font;  // a font file under the content folder; empty: the game's own
    float fontSize = 36;
    TextAlign alignment = TextAlign::Left;
    TextVerticalAlign verticalAlignment = TextVerticalAlign::Middle;
    bool wrap = true;
    bool shrinkToFit = false;  // smaller, down to minFontSize, until the text fits its rectangle
    float minFontSize = 12;

    void visitFields(FieldVisitor& v) override;

    // The current layout (after the last frame's preparation), null before it.
    const TextLayout* layout() const { return layout_.get(); }
    // The size the text is drawn at, canvas units (below fontSize when shrunk).
    float shownFontSize() const { return shownSize_; }
    // Whether the current layout fits the rectangle it was made for (a shrunk text may not,
    // at its smallest size); false before the first layout.
    bool textFits() const;
    // Where a caret before the character at `index` (code points) stands on the first line, in
    // canvas units from the rectangle's left edge (as last drawn).
    float caretX(size_t index) const;

protected:
    void describe(GraphicKey& key, UiResources& resources) override;
    void build(UiMesh& mesh, UiResources& resources, const UiRect& rect) override;

private:
    // The alignment as laid out: left and right swap where the layout is mirrored.
    TextAlign laidAlignment() const;
    void refresh(UiResources& resources, Vec2 size, float scale);

    std::shared_ptr<const TextLayout> layout_;
    // What the layout was made from.
    std::string laidText_;
    std::string laidFont_;
    float laidSize_ = -1, laidMin_ = -1, laidScale_ = -1;
    Vec2 laidBox_{-1.0f};
    bool laidWrap_ = false, laidShrink_ = false;
    float shownSize_ = 0;
    float scale_ = 1;
    float lineLeft_ = 0;  // the first line's start from the rectangle's left edge, units
    uint32_t version_ = 0;
};

class GameObject;

// A new label on an element placed as addPlacedRect places it (screen_rect.h).
TextLabel& addPlacedLabel(GameObject& parent, Vec2 centre, Vec2 size, std::string_view text,
                          float fontSize, TextAlign alignment);

}  // namespace engine
