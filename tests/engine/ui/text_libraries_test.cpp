#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>
#include <raqm.h>

#include "engine/core/content_folder.h"

namespace engine {
namespace {

// The shipped font opens with FreeType and shapes through raqm (HarfBuzz and FriBidi below it).
TEST(TextLibraries, ShippedFontShapes) {
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    const std::string file = (defaultContentDir() / "fonts/DejaVuSans.ttf").string();
    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Face(library, file.c_str(), 0, &face), 0) << file;
    FT_Set_Pixel_Sizes(face, 0, 32);
    raqm_t* rq = raqm_create();
    const char text[] = "Deflect";
    ASSERT_TRUE(raqm_set_text_utf8(rq, text, sizeof(text) - 1));
    ASSERT_TRUE(raqm_set_freetype_face(rq, face));
    ASSERT_TRUE(raqm_layout(rq));
    size_t count = 0;
    raqm_glyph_t* glyphs = raqm_get_glyphs(rq, &count);
    EXPECT_EQ(count, 6u);  // "fl" is one ligature glyph
    for (size_t i = 0; i < count; ++i) EXPECT_NE(glyphs[i].index, 0u);
    raqm_destroy(rq);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

}  // namespace
}  // namespace engine
