/*
 * Turns one line of code points into glyphs placed along a pen. shapeLine resolves a bidi level
 * for each character, picks a font for each, cuts the line into runs of one font, level and
 * script, puts the runs in display order and shapes them one after another in a shared HarfBuzz
 * buffer. The per-character arrays are indexed like the text, so they must have its length before
 * the runs are split. decodeUtf8 and isRightToLeft prepare what shapeLine takes: the code points
 * and the paragraph's direction.
 */
#include "engine/ui/text_shaper.h"

#include <fribidi.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <algorithm>

#include "engine/ui/font_library.h"

namespace engine {
namespace {

// Characters that take the font of what they follow: marks, joiners, selectors, spaces.
bool followsItsNeighbour(char32_t c) {
    return c == ' ' || c == 0x200c || c == 0x200d || (c >= 0xfe00 && c <= 0xfe0f) ||
           (c >= 0x0300 && c <= 0x036f) || (c >= 0x064b && c <= 0x065f) ||
           (c >= 0x0591 && c <= 0x05c7);
}

// A piece of the line in one font, one script and one direction, in reading order.
struct Run {
    size_t start = 0;
    size_t length = 0;
    FontFace* face = nullptr;
    FriBidiLevel level = 0;
    hb_script_t script = HB_SCRIPT_COMMON;
};

// Per-line working storage; kept between calls (the UI shapes on one thread).
struct Scratch {
    std::vector<FriBidiCharType> types;
    std::vector<FriBidiBracketType> brackets;
    std::vector<FriBidiLevel> levels;
    std::vector<FontFace*> faces;
    std::vector<Run> runs;
};

// One instance serves every call, so shapeLine must not be entered again while it still walks the
// runs. The vectors keep their capacity, which spares most lines an allocation.
Scratch& scratch() {
    static Scratch s;
    return s;
}

// Digits, punctuation and marks often carry one of these three values; splitRuns lets such
// characters take the script of the run around them.
bool realScript(hb_script_t s) {
    return s != HB_SCRIPT_COMMON && s != HB_SCRIPT_INHERITED && s != HB_SCRIPT_UNKNOWN;
}

// The font of each character: the primary's, else a fallback that has it; marks and spaces
// stay with what they follow.
void chooseFaces(FontLibrary& fonts, FontFace& primary, std::span<const char32_t> text,
                 std::vector<FontFace*>& faces) {
    faces.resize(text.size());
    FontFace* previous = nullptr;
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        FontFace* face = &primary;
        // The neighbour is asked before the primary font, so a space between two words in a
        // fallback font does not cut their run in two when that font has a space. The first
        // character has no neighbour and goes the ordinary way.
        if (previous && followsItsNeighbour(c) && previous->hasChar(c)) {
            face = previous;
        } else if (!primary.hasChar(c)) {
            // When no fallback has the character either, the primary font stays, so the character
            // still belongs to a run.
            if (FontFace* fallback = fonts.fallbackFor(c)) face = fallback;
        }
        faces[i] = previous = face;
    }
}

// Runs in reading order, then reordered for display (rule L2: from the highest level down to
// the lowest odd one, every sequence of runs at or above it is reversed).
void splitRuns(std::span<const char32_t> text, const Scratch& s, std::vector<Run>& runs) {
    runs.clear();
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    for (size_t i = 0; i < text.size(); ++i) {
        hb_script_t script = hb_unicode_script(unicode, hb_codepoint_t(text[i]));
        Run* last = runs.empty() ? nullptr : &runs.back();
        // A character without a real script continues the script of the run before it, so "ab 12"
        // does not split at the space or the digits.
        if (last && !realScript(script)) script = last->script;
        if (last && last->face == s.faces[i] && last->level == s.levels[i] &&
            (last->script == script || !realScript(last->script))) {
            // A run that opened with neutral characters adopts the first real script it meets. In
            // "1 a" the digit opens a common run, the space joins it, and the letter joins too and
            // makes the whole run Latin.
            if (!realScript(last->script)) last->script = script;
            ++last->length;
            continue;
        }
        runs.push_back({i, 1, s.faces[i], s.levels[i], script});
    }
    // Without a right-to-left run lowestOdd stays at 1000, above every level, and the loop below
    // does nothing.
    int highest = 0, lowestOdd = 1000;
    for (const Run& r : runs) {
        highest = std::max(highest, int(r.level));
        if (r.level % 2) lowestOdd = std::min(lowestOdd, int(r.level));
    }
    // Runs A, B, C, D at levels 0, 1, 2, 1: level 2 reverses C alone, level 1 reverses B C D, and
    // the display order is A D C B. Only whole runs move here; HarfBuzz already returns the glyphs
    // of a right-to-left run in visual order.
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        for (size_t i = 0; i < runs.size();) {
            if (runs[i].level < level) {
                ++i;
                continue;
            }
            size_t end = i;
            while (end < runs.size() && runs[end].level >= level) ++end;
            std::reverse(runs.begin() + std::ptrdiff_t(i), runs.begin() + std::ptrdiff_t(end));
            i = end;
        }
    }
}

}  // namespace

// Digits, spaces and punctuation are skipped, so a line that opens with a number takes its
// direction from the first word after it. Text without a strong character, empty text included,
// reads left to right.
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
        // The lead byte's high bits give the sequence length. Zero marks a byte that cannot start
        // one, such as a stray continuation byte.
        int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        // Only the lead byte's payload bits are kept; each continuation byte adds six more. E2 82
        // AC gives 0x2, then 0x82, then 0x20AC.
        char32_t c = length == 1 ? b : length == 2 ? b & 0x1f : length == 3 ? b & 0x0f : b & 0x07;
        bool good = length > 0 && i + size_t(length) <= n;
        for (int k = 1; good && k < length; ++k) {
            good = (s[i + size_t(k)] & 0xc0) == 0x80;
            c = (c << 6) | (s[i + size_t(k)] & 0x3f);
        }
        // Only one byte is skipped after an error, so decoding picks up again at the next possible
        // lead byte: E2 82 41 gives two U+FFFD and then "A".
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
    Scratch& s = scratch();
    const auto length = FriBidiStrIndex(text.size());
    const auto* chars = reinterpret_cast<const FriBidiChar*>(text.data());
    s.types.resize(text.size());
    s.brackets.resize(text.size());
    s.levels.resize(text.size());
    fribidi_get_bidi_types(chars, length, s.types.data());
    // Reads the types filled in by the call above, so the two calls must keep this order.
    fribidi_get_bracket_types(chars, length, s.types.data(), s.brackets.data());
    FriBidiParType direction = rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    // A zero result means failure; the whole line then gets the paragraph's own level, 1 or 0, and
    // is still drawn.
    if (!fribidi_get_par_embedding_levels_ex(s.types.data(), s.brackets.data(), length, &direction,
                                             s.levels.data()))
        std::fill(s.levels.begin(), s.levels.end(), FriBidiLevel(rightToLeft ? 1 : 0));
    chooseFaces(fonts, primary, text, s.faces);
    splitRuns(text, s, s.runs);

    hb_buffer_t* buffer = fonts.buffer();
    const auto* codes = reinterpret_cast<const uint32_t*>(text.data());
    float pen = 0;
    for (const Run& run : s.runs) {
        // The size is state of the face and not an argument of hb_shape, so it has to be set
        // before each run is shaped.
        run.face->setPixelSize(pixelSize);
        hb_buffer_clear_contents(buffer);
        // The whole line is the context, so that letters join across runs' edges.
        hb_buffer_add_utf32(buffer, codes, int(text.size()), unsigned(run.start), int(run.length));
        hb_buffer_set_direction(buffer, run.level % 2 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer, run.script);
        // Direction and script are already set, so this only fills in the language, from the
        // process's default.
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(run.face->shaper, buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
        for (unsigned i = 0; i < count; ++i) {
            ShapedGlyph g;
            g.face = run.face;
            g.glyph = infos[i].codepoint;
            g.x = pen;
            // Positions come in 64ths of a pixel: an advance of 832 is 13 pixels.
            g.offset = Vec2(float(positions[i].x_offset), float(positions[i].y_offset)) / 64.0f;
            g.advance = float(positions[i].x_advance) / 64.0f;
            g.cluster = infos[i].cluster;
            // Glyph 0 is the font's "missing" glyph. The face is passed to the warning before it
            // is cleared, and a box without an advance gets 0.6 of the pixel size, 12 pixels at
            // size 20, so that boxes do not pile up.
            if (g.glyph == 0) {
                const char32_t c = g.cluster < text.size() ? text[g.cluster] : 0;
                fonts.warnMissing(*run.face, c);
                g.face = nullptr;
                if (g.advance <= 0) g.advance = float(pixelSize) * 0.6f;
            }
            pen += g.advance;
            out.push_back(g);
        }
    }
    return pen;
}

}  // namespace engine
