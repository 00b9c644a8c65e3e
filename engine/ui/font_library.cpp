/*
 * Opens font files as FreeType faces with HarfBuzz fonts on top, and finds a face for characters
 * the current font lacks. fallbackFor tries the fallbacks already in use, then asks systemFontFor,
 * which picks a file through fontconfig and opens it with open(). Faces stay in faces_ until the
 * library is destroyed, so the pointers handed out hold until then. Failures are remembered to
 * avoid repeated messages and searches.
 */
#include "engine/ui/font_library.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cstdio>

#include "engine/core/log.h"

namespace engine {
namespace {

std::string codePointName(char32_t c) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", unsigned(c));
    return text;
}

}  // namespace

// Glyph index 0 is FreeType's missing glyph.
bool FontFace::hasChar(char32_t c) const {
    return FT_Get_Char_Index(face, FT_ULong(c)) != 0;
}

void FontFace::setPixelSize(int pixels) {
    // The size belongs to the shared face, so each user sets it before shaping or rasterising;
    // repeats cost nothing.
    if (pixels == pixels_) return;
    pixels_ = pixels;
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixels));
    // HarfBuzz keeps its own scale and metrics for the face; without this call it would go on
    // shaping at the old size.
    hb_ft_font_changed(shaper);
}

FontLibrary::FontLibrary() {
    buffer_ = hb_buffer_create();
    if (FT_Init_FreeType(&library_) != 0) {
        // A null library_ makes open() return null for every file, so the rest of the class needs
        // no further check.
        library_ = nullptr;
        log::error("text disabled: FreeType does not start");
    }
}

FontLibrary::~FontLibrary() {
    for (auto& f : faces_) {
        // The shaper holds its own reference to the face and goes first; the FreeType library goes
        // after all its faces.
        hb_font_destroy(f->shaper);
        FT_Done_Face(f->face);
    }
    hb_buffer_destroy(buffer_);
    if (library_) FT_Done_FreeType(library_);
}

FontFace* FontLibrary::open(const std::filesystem::path& file, int index) {
    const std::string name = file.string();
    for (auto& f : faces_)
        if (f->file == name && f->index == index) return f.get();
    if (!library_) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(library_, name.c_str(), index, &face) != 0) {
        // failed_ silences only the message: a later call tries the file again.
        if (std::find(failed_.begin(), failed_.end(), name) == failed_.end()) {
            failed_.push_back(name);
            log::error("cannot open font " + name);
        }
        return nullptr;
    }
    auto f = std::make_unique<FontFace>();
    f->face = face;
    f->shaper = hb_ft_font_create_referenced(face);
    f->file = name;
    f->index = index;
    // Faces are never removed, so the count gives a fresh id, starting at 1.
    f->id = int(faces_.size()) + 1;
    faces_.push_back(std::move(f));
    return faces_.back().get();
}

FontFace* FontLibrary::find(FT_Face face) const {
    for (const auto& f : faces_)
        if (f->face == face) return f.get();
    return nullptr;
}

FontFace* FontLibrary::fallbackFor(char32_t c) {
    for (FontFace* f : fallbacks_)
        if (f->hasChar(c)) return f;
    // A failed system search is not repeated for the same character, as sorting the system's fonts
    // is slow.
    if (unavailable_.count(c)) return nullptr;
    FontFace* f = systemFontFor(c);
    if (!f) {
        unavailable_.insert(c);
        return nullptr;
    }
    if (std::find(fallbacks_.begin(), fallbacks_.end(), f) == fallbacks_.end())
        fallbacks_.push_back(f);
    return f;
}

FontFace* FontLibrary::systemFontFor(char32_t c) {
#ifdef __EMSCRIPTEN__
    (void)c;
    return nullptr;  // a page has no system fonts to open
#else
    if (!FcInit()) return nullptr;
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* wanted = FcCharSetCreate();
    FcCharSetAddChar(wanted, FcChar32(c));
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    // Bitmap-only fonts are no use here, as glyphs are wanted at arbitrary pixel sizes.
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultMatch;
    // Best match first. FcFalse leaves the list untrimmed, so fonts that add no new coverage stay
    // in as candidates.
    FcFontSet* fonts = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    FontFace* found = nullptr;
    for (int i = 0; fonts && i < fonts->nfont && !found; ++i) {
        FcCharSet* has = nullptr;
        FcChar8* file = nullptr;
        int index = 0;
        // Fontconfig's character set is checked first, to avoid opening files that do not claim
        // the character.
        if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &has) != FcResultMatch ||
            !FcCharSetHasChar(has, FcChar32(c)))
            continue;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
        FcPatternGetInteger(fonts->fonts[i], FC_INDEX, 0, &index);
        // The file string belongs to the font set, which is destroyed below; open() keeps its own
        // copy.
        FontFace* face = open(reinterpret_cast<const char*>(file), index);
        // The opened face has the last word, since its character map may disagree with
        // fontconfig's record.
        if (face && face->hasChar(c)) found = face;
    }
    if (fonts) FcFontSetDestroy(fonts);
    FcCharSetDestroy(wanted);
    FcPatternDestroy(pattern);
    if (found) log::info("font " + found->file + " for " + codePointName(c));
    return found;
#endif
}

void FontLibrary::warnMissing(const FontFace& face, char32_t c) {
    // insert reports false for a pair already present, which makes this the once-only test.
    if (!warned_.insert({face.id, c}).second) return;
    log::warning("no glyph for " + codePointName(c) + " in " + face.file +
                 " nor in any fallback font: it shows as a box");
}

}  // namespace engine
