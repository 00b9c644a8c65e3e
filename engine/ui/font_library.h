#pragma once
// Fonts: FreeType faces opened from files. The game ships one font in its content; scripts it
// lacks (Japanese, Chinese, Korean, Arabic, Devanagari, ...) come from the system's fonts,
// found through fontconfig and opened only when a string needs one of their characters.
// A character no font has is a missing glyph: it draws as a box, with one warning per font and
// code point.
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;
typedef struct hb_font_t hb_font_t;
typedef struct hb_buffer_t hb_buffer_t;

namespace engine {

struct FontFace {
    FT_Face face = nullptr;
    hb_font_t* shaper = nullptr;  // HarfBuzz's view of the face, made once
    std::string file;
    int index = 0;  // in a font collection
    int id = 0;     // small and unique in its library
    bool hasChar(char32_t c) const;
    // Sets the size glyphs are shaped and rasterised at.
    void setPixelSize(int pixels);

private:
    int pixels_ = 0;
};

class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The face in `file` (opened on first use), or null when it cannot be opened (said once).
    FontFace* open(const std::filesystem::path& file, int index = 0);
    // A face that has `c`: an open fallback, else the system's best through fontconfig
    // (opened now). Null when no font has it.
    FontFace* fallbackFor(char32_t c);
    FontFace* find(FT_Face face) const;
    // Warns once per face and code point that `c` has no glyph.
    void warnMissing(const FontFace& face, char32_t c);

    // Fallback faces opened so far.
    size_t fallbackCount() const { return fallbacks_.size(); }
    // The one shaping buffer, reused by every line shaped.
    hb_buffer_t* buffer() const { return buffer_; }

private:
    FontFace* systemFontFor(char32_t c);

    FT_Library library_ = nullptr;
    hb_buffer_t* buffer_ = nullptr;
    std::vector<std::unique_ptr<FontFace>> faces_;
    std::vector<std::string> failed_;  // files that did not open, said once
    std::vector<FontFace*> fallbacks_;
    std::unordered_set<char32_t> unavailable_;  // no system font has them
    std::set<std::pair<int, char32_t>> warned_;
};

}  // namespace engine
