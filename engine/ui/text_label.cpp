/*
 * Lays a string out for its rectangle and emits it as quads. describe() calls refresh(), which
 * remakes the layout when one of its inputs has changed and raises version_; that number and the
 * alignments form the label's part of the graphic key. build() uses the layout_ and scale_ left by
 * describe(), so it has to come after it, and records lineLeft_ for caretX(). Layouts are in
 * pixels while rectangles are in canvas units, and scale_ converts between them.
 */
#include "engine/ui/text_label.h"

#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/ui_resources.h"

namespace engine {
namespace {

// In the order of the TextAlign enumerators; a new one needs its name at the same position.
constexpr std::string_view kAligns[] = {"Left", "Center", "Right"};
constexpr std::string_view kVerticalAligns[] = {"Top", "Middle", "Bottom"};
constexpr float kBoxWidth = 0.6f;  // a missing glyph's box, in ems
constexpr float kBoxHeight = 0.7f;

// Allows half a pixel over: a layout 100.4 pixels wide fits a box of 100, one of 100.6 does not.
bool fits(const TextLayout& layout, Vec2 box) {
    return layout.width() <= box.x + 0.5f && layout.height() <= box.y + 0.5f;
}

}  // namespace

std::span<const std::string_view> enumNames(TextAlign) {
    return kAligns;
}
std::span<const std::string_view> enumNames(TextVerticalAlign) {
    return kVerticalAligns;
}

void TextLabel::visitFields(FieldVisitor& v) {
    Graphic::visitFields(v);
    visit(v, "text", text);
    visit(v, "font", font);
    visit(v, "fontSize", fontSize, Limits<float>{1.0f, 1000.0f});
    visit(v, "alignment", alignment);
    visit(v, "verticalAlignment", verticalAlignment);
    visit(v, "wrap", wrap);
    visit(v, "shrinkToFit", shrinkToFit);
    visit(v, "minFontSize", minFontSize, Limits<float>{1.0f, 1000.0f});
}

void TextLabel::refresh(UiResources& resources, Vec2 size, float scale) {
    // A null layout_ never counts as current, so a label whose font could not be opened asks the
    // text engine again on each call.
    if (layout_ && text == laidText_ && font == laidFont_ && fontSize == laidSize_ &&
        scale == laidScale_ && size == laidBox_ && wrap == laidWrap_ &&
        shrinkToFit == laidShrink_ && minFontSize == laidMin_)
        return;
    laidText_ = text;
    laidFont_ = font;
    laidSize_ = fontSize;
    laidScale_ = scale;
    laidBox_ = size;
    laidWrap_ = wrap;
    laidShrink_ = shrinkToFit;
    laidMin_ = minFontSize;
    ++version_;

    const Vec2 box = size * scale;  // pixels
    // Zero means no wrapping to the text engine, so a wrapping label with no width is given 1
    // pixel instead.
    const float maxWidth = wrap ? std::max(box.x, 1.0f) : 0.0f;
    auto at = [&](int pixels) {
        return resources.text.layout(text, font, std::max(pixels, 1), maxWidth);
    };
    int pixels = int(std::lround(fontSize * scale));
    layout_ = at(pixels);
    if (shrinkToFit && layout_ && !fits(*layout_, box)) {
        // The largest size that fits, searched between the smallest allowed and the asked one.
        int low = std::max(1, int(std::lround(minFontSize * scale)));
        int high = pixels - 1;
        // Sizes 12 to 39 are first tried at 25; if that fits, the search goes on in 26 to 39,
        // otherwise in 12 to 24. Starting from the smallest size means it is used even when
        // nothing fits.
        std::shared_ptr<const TextLayout> best = at(low);
        pixels = low;
        while (low <= high) {
            const int mid = (low + high) / 2;
            auto trial = at(mid);
            if (trial && fits(*trial, box)) {
                best = trial;
                pixels = mid;
                low = mid + 1;
            } else {
                high = mid - 1;
            }
        }
        layout_ = best;
    }
    shownSize_ = float(pixels) / scale;
}

bool TextLabel::textFits() const {
    return layout_ && fits(*layout_, laidBox_ * laidScale_);
}

// The first glyph whose cluster is at or past the index gives the position. With clusters 0, 1 and
// 2, index 3 finds none and gets the line's full width; when a ligature covers 0 and 1, index 1
// lands on the glyph after it.
float TextLabel::caretX(size_t index) const {
    if (!layout_ || layout_->lines.empty()) return lineLeft_;
    const TextLayout& l = *layout_;
    const TextLine& line = l.lines.front();
    float pen = line.width;
    for (size_t i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i)
        if (l.glyphs[i].cluster >= index) {
            pen = l.glyphs[i].x;
            break;
        }
    return lineLeft_ + pen / scale_;
}

void TextLabel::describe(GraphicKey& key, UiResources& resources) {
    ScreenRect* r = screenRect();
    const Vec3 lossy = transform().lossyScale();
    // refresh() and build() divide by the scale, so zero or a negative value is replaced by 1.
    scale_ = lossy.x > 0 ? lossy.x : 1.0f;
    refresh(resources, r ? r->size() : Vec2(0.0f), scale_);
    key.add(version_);
    // The alignments move lines without changing the layout, so they are not among refresh()'s
    // inputs and must enter the key separately.
    key.add(int(laidAlignment()));
    key.add(int(verticalAlignment));
}

TextAlign TextLabel::laidAlignment() const {
    const ScreenRect* r = getComponent<ScreenRect>();
    if (!r || !r->mirrored() || alignment == TextAlign::Center) return alignment;
    return alignment == TextAlign::Left ? TextAlign::Right : TextAlign::Left;
}

void TextLabel::build(UiMesh& mesh, UiResources& resources, const UiRect& rect) {
    if (!layout_) return;
    const TextLayout& l = *layout_;
    const float unit = 1.0f / scale_;  // canvas units a pixel
    const float height = l.height() * unit;
    float top = rect.max.y;
    // y grows upwards. In a rectangle from 0 to 100 with text 40 high, the top is at 100 for Top,
    // 70 for Middle and 40 for Bottom.
    if (verticalAlignment == TextVerticalAlign::Middle) top -= (rect.size().y - height) * 0.5f;
    if (verticalAlignment == TextVerticalAlign::Bottom) top = rect.min.y + height;
    const TextAlign laid = laidAlignment();
    const float align = laid == TextAlign::Left ? 0.0f : laid == TextAlign::Center ? 0.5f : 1.0f;
    const Vec2 white = resources.atlas.whiteUv();
    for (size_t n = 0; n < l.lines.size(); ++n) {
        const TextLine& line = l.lines[n];
        const float baseline = top - (l.ascender + l.lineHeight * float(n)) * unit;
        // align is the share of the spare width left of the line: 120 units in 200 start at 0, 40
        // or 80. A line wider than the rectangle has negative spare width, so when centred it
        // sticks out on both sides.
        const float left = rect.min.x + (rect.size().x - line.width * unit) * align;
        if (n == 0) lineLeft_ = left - rect.min.x;
        for (size_t i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i) {
            const ShapedGlyph& g = l.glyphs[i];
            const Vec2 pen(left + (g.x + g.offset.x) * unit, baseline + g.offset.y * unit);
            if (!g.face) {
                // A visible box in place of the glyph nobody has.
                const float em = float(l.pixelSize) * unit;
                const Vec2 low = pen + Vec2(em * 0.05f, 0.0f);
                const Vec2 high = low + Vec2(em * kBoxWidth * 0.9f, em * kBoxHeight);
                // The frame is four thin quads, at least one pixel thick so that it stays visible
                // at small sizes.
                const float t = std::max(em * 0.06f, unit);
                mesh.rect(low, {high.x, low.y + t}, white, white);
                mesh.rect({low.x, high.y - t}, high, white, white);
                mesh.rect(low, {low.x + t, high.y}, white, white);
                mesh.rect({high.x - t, low.y}, high, white, white);
                continue;
            }
            const CachedGlyph& c = resources.text.glyphs().find(*g.face, g.glyph, l.pixelSize);
            // Skipping a glyph does not shift the ones after it, since their positions come from
            // the layout.
            if (!c.region.valid()) continue;
            const Vec2 topLeft = pen + c.bearing * unit;
            const Vec2 size = Vec2(float(c.region.width), float(c.region.height)) * unit;
            mesh.rect({topLeft.x, topLeft.y - size.y}, {topLeft.x + size.x, topLeft.y},
                      c.region.uvAt({0, 0}), c.region.uvAt({1, 1}));
        }
    }
}

TextLabel& addPlacedLabel(GameObject& parent, Vec2 centre, Vec2 size, std::string_view text,
                          float fontSize, TextAlign alignment) {
    // The other fields keep their defaults, so the text wraps and is centred vertically.
    TextLabel& label =
        addPlacedRect(parent, "Label", centre, size).gameObject().addComponent<TextLabel>();
    label.text = text;
    label.fontSize = fontSize;
    label.alignment = alignment;
    return label;
}

}  // namespace engine
