// The sheet of section previews: pictures on a common base line, names under them, a key.
#include <gtest/gtest.h>

#include <vector>

#include "game/preview/contact_sheet.h"
#include "game/preview/image.h"
#include "game/preview/preview_palette.h"

namespace {

using engine::Color;

// A box of pixels with inclusive edges. It starts inside out, so the first matching pixel sets all
// four sides through min and max; right stays at -1 when nothing matched, which is what empty
// tests.
struct Extent {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool empty() const { return right < 0; }
};

// Where the pixels of this colour are.
Extent extentOf(const engine::Texture& image, Color color) {
    // A pixel matches when each of its four channels is within 0.01 of the colour, which leaves
    // room for 8-bit rounding (one step is about 0.004).
    Extent e;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (glm::all(glm::lessThan(glm::abs(game::pixelAt(image, x, y) - color),
                                       engine::Vec4(0.01f)))) {
                e.left = std::min(e.left, x), e.right = std::max(e.right, x);
                e.top = std::min(e.top, y), e.bottom = std::max(e.bottom, y);
            }
    return e;
}

TEST(ContactSheet, PicturesStandOnOneBaseLineWithTheirNamesBelowAndTheKeyLast) {
    const Color red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1), yellow(1, 1, 0, 1);
    // The heights differ by 40 pixels, so equal bottoms below can come from the base line but not
    // from aligned tops.
    std::vector<game::SheetEntry> entries = {
        {"tall", "difficulty 1", game::makeImage(20, 60, red)},
        {"short", "difficulty 2", game::makeImage(30, 20, green)},
        {"next row", "", game::makeImage(10, 10, blue)}};
    const std::vector<game::KeyEntry> key = {{"key", yellow}};
    const engine::Texture sheet = game::ContactSheet(entries, key, 2);

    const Extent tall = extentOf(sheet, red), low = extentOf(sheet, green),
                 below = extentOf(sheet, blue), swatch = extentOf(sheet, yellow);
    ASSERT_FALSE(tall.empty() || low.empty() || below.empty() || swatch.empty());
    // Both edges are inclusive, hence the + 1.
    EXPECT_EQ(tall.bottom - tall.top + 1, 60);
    EXPECT_EQ(low.right - low.left + 1, 30);
    EXPECT_EQ(tall.bottom, low.bottom) << "one base line a row";
    EXPECT_LT(tall.right, low.left);
    EXPECT_GT(below.top, tall.bottom) << "the third picture starts the second row";
    EXPECT_GT(swatch.top, below.bottom);

    const Extent labels = extentOf(sheet, game::preview_colors::kLabel);
    ASSERT_FALSE(labels.empty());
    EXPECT_GT(labels.top, tall.bottom) << "names go under the pictures";
}

TEST(ContactSheet, HalvingAveragesFourPixels) {
    engine::Texture image = game::makeImage(5, 2, Color(0, 0, 0, 1));  // the odd column goes
    // The left block of four holds one white and three black pixels: 255 / 4 = 63.75, stored as
    // 64, with alpha still 255. The right block, columns 2 and 3, is wholly red and stays so.
    game::fillRect(image, 0, 0, 1, 1, Color(1, 1, 1, 1));
    game::fillRect(image, 2, 0, 2, 2, Color(1, 0, 0, 1));
    const engine::Texture half = game::halved(image);
    ASSERT_EQ(half.width, 2);
    ASSERT_EQ(half.height, 1);
    EXPECT_EQ(half.rgba, (std::vector<uint8_t>{64, 64, 64, 255, 255, 0, 0, 255}));
}

}  // namespace
