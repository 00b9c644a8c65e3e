#include "engine/ui/text_shaper.h"

#include <fribidi.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <raqm.h>

#include "engine/ui/font_library.h"

namespace engine {
namespace {

// Characters that take the font of what they follow: marks, joiners, selectors, spaces.
bool followsItsNeighbour(char32_t c) {
    return c == ' ' || c == 0x200c || c == 0x200d || (c >= 0xfe00 && c <= 0xfe0f) ||
           (c >= 0x0300 && c <= 0x036f) || (c >= 0x064b && c <= 0x065f) ||
           (c >= 0x0591 && c <= 0x05c7);
}

struct RaqmLayout {
    raqm_t* rq = raqm_create();
    ~RaqmLayout() { raqm_destroy(rq); }
    RaqmLayout() = default;
    RaqmLayout(const RaqmLayout&) = delete;
    RaqmLayout& operator=(const RaqmLayout&) = delete;
};

}  // namespace

bool isRightToLeft(std::span<const char32_t> text) {
    for (char32_t c : text) {
        const FriBidiCharType type = fribidi_get_bidi_type(FriBidiChar(c));
        if (FRIBIDI_IS_STRONG(type)) return FRIBIDI_IS_RTL(type);
    }
    return false;
}

void decodeUtf8(std::string_view utf8, std::vector<char32_t>& out) {
    out.clear();
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t n = utf8.size();
    for (size_t i = 0; i < n;) {
        const unsigned char b = s[i];
        int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        char32_t c = length == 1 ? b : length == 2 ? b & 0x1f : length == 3 ? b & 0x0f : b & 0x07;
        bool good = length > 0 && i + size_t(length) <= n;
        for (int k = 1; good && k < length; ++k) {
            good = (s[i + size_t(k)] & 0xc0) == 0x80;
            c = (c << 6) | (s[i + size_t(k)] & 0x3f);
        }
        if (!good || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) {
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        out.push_back(c);
        i += size_t(length);
    }
}

float shapeLine(FontLibrary& fonts, FontFace& primary, int pixelSize,
                std::span<const char32_t> text, bool rightToLeft, std::vector<ShapedGlyph>& out) {
    if (text.empty()) return 0;
    RaqmLayout layout;
    raqm_t* rq = layout.rq;
    if (!rq || !raqm_set_text(rq, reinterpret_cast<const uint32_t*>(text.data()), text.size()))
        return 0;
    raqm_set_par_direction(rq, rightToLeft ? RAQM_DIRECTION_RTL : RAQM_DIRECTION_LTR);

    // Runs of one face each.
    FT_Set_Pixel_Sizes(primary.face, 0, FT_UInt(pixelSize));
    FontFace* runFace = nullptr;
    size_t runStart = 0;
    auto endRun = [&](size_t end) {
        if (runFace && end > runStart)
            raqm_set_freetype_face_range(rq, runFace->face, runStart, end - runStart);
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        FontFace* face = &primary;
        if (runFace && followsItsNeighbour(c) && runFace->hasChar(c)) {
            face = runFace;
        } else if (!primary.hasChar(c)) {
            if (FontFace* fallback = fonts.fallbackFor(c)) face = fallback;
        }
        if (face != runFace) {
            endRun(i);
            runFace = face;
            runStart = i;
            FT_Set_Pixel_Sizes(face->face, 0, FT_UInt(pixelSize));
        }
    }
    endRun(text.size());
    if (!raqm_layout(rq)) return 0;

    size_t count = 0;
    const raqm_glyph_t* glyphs = raqm_get_glyphs(rq, &count);
    float pen = 0;
    for (size_t i = 0; i < count; ++i) {
        const raqm_glyph_t& g = glyphs[i];
        ShapedGlyph s;
        s.face = fonts.find(g.ftface);
        s.glyph = g.index;
        s.x = pen;
        s.offset = Vec2(float(g.x_offset), float(g.y_offset)) / 64.0f;
        s.advance = float(g.x_advance) / 64.0f;
        s.cluster = g.cluster;
        if (g.index == 0) {
            const char32_t c = g.cluster < text.size() ? text[g.cluster] : 0;
            fonts.warnMissing(s.face ? *s.face : primary, c);
            s.face = nullptr;
            if (s.advance <= 0) s.advance = float(pixelSize) * 0.6f;
        }
        pen += s.advance;
        out.push_back(s);
    }
    return pen;
}

}  // namespace engine
