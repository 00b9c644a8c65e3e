// The atlas keeps only the rows its shelves use, each region's pixels where its uv says, and the
// rows to upload within them; without a GPU it packs the same regions, starts over at the same
// moment and keeps no pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/ui/ui_atlas.h"

namespace {

TEST(UiAtlas, OneThatKeepsNoPixelsPacksTheSameRegions) {
    engine::UiAtlas kept(256), bare(256);
    bare.setKeepsPixels(false);
    EXPECT_EQ(kept.whiteUv(), bare.whiteUv());
    const std::vector<uint8_t> glyph(60 * 45 * 4, 200);
    for (int i = 0; i < 40; ++i) {  // enough to fill it and start over
        SCOPED_TRACE(i);
        const int w = 10 + (i * 7) % 50, h = 5 + (i * 11) % 40;
        const bool rgba = i % 2 == 0;
        const engine::AtlasRegion a = kept.add(w, h, glyph.data(), rgba);
        const engine::AtlasRegion b = bare.add(w, h, glyph.data(), rgba);
        EXPECT_EQ(a.uvMin, b.uvMin);
        EXPECT_EQ(a.uvMax, b.uvMax);
        EXPECT_EQ(kept.generation(), bare.generation());
        ASSERT_LE(kept.dirtyEnd(), kept.rows());
        const int x = int(a.uvMin.x * 256), y = int(a.uvMin.y * 256);
        const uint8_t* p = &kept.pixels()[(size_t(y) * 256 + size_t(x)) * 4];
        EXPECT_EQ(p[0], rgba ? 200 : 255);
        EXPECT_EQ(p[3], 200);
        kept.markUploaded();
    }
    EXPECT_GT(kept.generation(), 1u);
    EXPECT_FALSE(kept.pixels().empty());
    EXPECT_TRUE(bare.pixels().empty());
}

}  // namespace
