#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/assets.h"
#include "engine/core/content_folder.h"
#include "engine/core/log.h"
#include "engine/ui/text_engine.h"
#include "engine/ui/ui_atlas.h"

namespace engine {
namespace {

class TextShaping : public ::testing::Test {
protected:
    TextShaping() : assets(defaultContentDir()), atlas(512), text(assets, atlas) {}

    const TextLayout& lay(std::string_view s, int pixels = 32, float maxWidth = 0) {
        held = text.layout(s, std::string(kDefaultFont), pixels, maxWidth);
        EXPECT_TRUE(held);
        return *held;
    }
    static std::vector<uint32_t> clusters(const TextLayout& l) {
        std::vector<uint32_t> out;
        for (const ShapedGlyph& g : l.glyphs) out.push_back(g.cluster);
        return out;
    }
    static std::vector<uint32_t> glyphIds(const TextLayout& l) {
        std::vector<uint32_t> out;
        for (const ShapedGlyph& g : l.glyphs) out.push_back(g.glyph);
        return out;
    }

    Assets assets;
    UiAtlas atlas;
    TextEngine text;
    std::shared_ptr<const TextLayout> held;
};

TEST_F(TextShaping, LatinShapesWithTheFontsLigatures) {
    const TextLayout& word = lay("Deflect");
    EXPECT_EQ(word.glyphs.size(), 6u) << "\"fl\" is one glyph in DejaVu Sans";
    EXPECT_EQ(clusters(word), (std::vector<uint32_t>{0, 1, 2, 4, 5, 6}));
    EXPECT_GT(word.width(), 32.0f * 2);
}

TEST_F(TextShaping, RightToLeftScriptsReadFromTheRightAndArabicLettersJoin) {
    // Hebrew "shalom": four letters, the first one drawn rightmost.
    const TextLayout& hebrew = lay("שלום");
    ASSERT_EQ(hebrew.lines.size(), 1u);
    EXPECT_TRUE(hebrew.lines[0].rightToLeft);
    EXPECT_EQ(clusters(hebrew), (std::vector<uint32_t>{3, 2, 1, 0}));
    EXPECT_EQ(hebrew.missingGlyphs(), 0u);

    // Three beh letters join: final, medial and initial forms (in visual order), none of them
    // the isolated letter.
    const uint32_t isolated = lay("ب").glyphs.at(0).glyph;
    const TextLayout& joined = lay("ببب");
    ASSERT_EQ(joined.glyphs.size(), 3u);
    EXPECT_EQ(clusters(joined), (std::vector<uint32_t>{2, 1, 0}));
    const std::vector<uint32_t> forms = glyphIds(joined);
    EXPECT_NE(forms[0], forms[1]);
    EXPECT_NE(forms[1], forms[2]);
    EXPECT_NE(forms[0], forms[2]);
    for (uint32_t form : forms) EXPECT_NE(form, isolated);

    // Latin and digits inside a right-to-left line keep their own order.
    const TextLayout& mixed = lay("שלום abc 12");
    const std::vector<uint32_t> order = clusters(mixed);
    ASSERT_EQ(order.size(), 11u);
    // Visual order: "abc 12" (digits after Latin go with it), the space, then the Hebrew word
    // from its end.
    EXPECT_EQ(order, (std::vector<uint32_t>{5, 6, 7, 8, 9, 10, 4, 3, 2, 1, 0}));
}

TEST_F(TextShaping, JapaneseComesFromAFallbackFontLoadedWhenNeeded) {
    lay("Deflect");
    EXPECT_EQ(text.fonts().fallbackCount(), 0u) << "Latin needs no fallback";
    const TextLayout& japanese = lay("日本語のテキスト", 40);
    ASSERT_EQ(japanese.glyphs.size(), 8u);
    EXPECT_EQ(japanese.missingGlyphs(), 0u);
    EXPECT_EQ(clusters(japanese), (std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(text.fonts().fallbackCount(), 1u);
    for (const ShapedGlyph& g : japanese.glyphs) {
        EXPECT_NE(g.face->file.find("CJK"), std::string::npos) << g.face->file;
        EXPECT_NEAR(g.advance, 40.0f, 2.0f) << "full-width";
    }
}

TEST_F(TextShaping, WrapsAtSpacesInLatinAndBetweenCharactersInJapanese) {
    const float oneWord = lay("three").width();
    const TextLayout& latin = lay("one two three four", 32, oneWord * 2.2f);
    ASSERT_EQ(latin.lines.size(), 2u);
    EXPECT_EQ(latin.lines[0].glyphCount, 7u);   // "one two", the space at the break dropped
    EXPECT_EQ(latin.lines[1].glyphCount, 10u);  // "three four"
    for (const TextLine& line : latin.lines) EXPECT_LE(line.width, oneWord * 2.2f);

    const TextLayout& japanese = lay("日本語のテキスト", 40, 130);  // three characters a line
    ASSERT_EQ(japanese.lines.size(), 3u);
    EXPECT_EQ(japanese.lines[0].glyphCount, 3u);

    // Line feeds break always; an empty paragraph is an empty line.
    EXPECT_EQ(lay("a\n\nb").lines.size(), 3u);
    // A word longer than the width breaks inside itself rather than overflowing forever.
    const TextLayout& longWord = lay("Deflectdeflectdeflect", 32, oneWord);
    EXPECT_GT(longWord.lines.size(), 2u);
}

TEST_F(TextShaping, AMissingGlyphIsABoxWithOneWarning) {
    log::Capture capture;
    const char kNowhere[] = "a\U0010FFFDb";  // a private-use character no font draws
    const TextLayout& first = lay(kNowhere);
    ASSERT_EQ(first.glyphs.size(), 3u);
    EXPECT_EQ(first.missingGlyphs(), 1u);
    EXPECT_EQ(first.glyphs[1].face, nullptr);
    EXPECT_GT(first.glyphs[1].advance, 0.0f);
    lay(kNowhere, 48);  // shaped again at another size: no second warning
    EXPECT_EQ(capture.count(log::Level::Warning), 1u);
    EXPECT_NE(capture.texts(log::Level::Warning).at(0).find("no glyph for U+10FFFD in "),
              std::string::npos);
}

TEST_F(TextShaping, ALayoutIsCachedPerStringAndStyle) {
    const size_t before = text.layoutsMade();
    auto a = text.layout("Score 120", std::string(kDefaultFont), 32, 0);
    auto b = text.layout("Score 120", std::string(kDefaultFont), 32, 0);
    EXPECT_EQ(a, b);
    auto c = text.layout("Score 120", std::string(kDefaultFont), 33, 0);
    EXPECT_NE(a, c);
    EXPECT_EQ(text.layoutsMade(), before + 2);
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
    std::vector<char32_t> out;
    decodeUtf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", out);
    EXPECT_EQ(out, (std::vector<char32_t>{'a', 0xe9, 0x20ac, 0x1f600}));
    decodeUtf8("a\xC3(\xFF", out);
    EXPECT_EQ(out, (std::vector<char32_t>{'a', 0xfffd, '(', 0xfffd}));
    decodeUtf8("\xED\xA0\x80", out);  // a lone surrogate
    EXPECT_EQ(out, (std::vector<char32_t>{0xfffd, 0xfffd, 0xfffd}));
}

}  // namespace
}  // namespace engine
