/*
 * Writes small images with writePng() and checks the result from outside: by decoding the file
 * with stb_image, or by listing the folder when the write must be refused. Each test works in a
 * fresh folder of its own.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <vector>

#include "engine/render/png.h"
#include "tests/support/test_folder.h"

namespace engine {
namespace {

TEST(Png, WritesTheImageTopRowFirst) {
    const auto dir = testing_support::freshTestFolder("deflect-png-");
    // 2 x 2: red, green on the top row; blue, half-transparent white below.
    const std::vector<uint8_t> rgba = {255, 0, 0,   255, 0,   255, 0,   255,
                                       0,   0, 255, 255, 255, 255, 255, 128};
    std::string error;
    ASSERT_TRUE(writePng(dir / "four.png", rgba, 2, 2, error)) << error;
    int w = 0, h = 0, channels = 0;
    // The last argument asks for 4 channels, so the buffer holds 2 * 2 * 4 = 16 bytes in the
    // input's layout. It belongs to the caller until stbi_image_free().
    unsigned char* read = stbi_load((dir / "four.png").string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(std::vector<uint8_t>(read, read + 16), rgba);
    stbi_image_free(read);
}

TEST(Png, AnImageOfTheWrongSizeWritesNothing) {
    const auto dir = testing_support::freshTestFolder("deflect-png-");
    const std::vector<uint8_t> rgba(12, 255);  // three pixels
    struct Case {
        int width, height;
    };
    // 2 x 2 would need 16 bytes where there are 12; the other two have no pixels at all.
    for (Case c : {Case{2, 2}, Case{0, 3}, Case{3, -1}}) {
        std::string error;
        EXPECT_FALSE(writePng(dir / "bad.png", rgba, c.width, c.height, error));
        EXPECT_EQ(error, "cannot write " + (dir / "bad.png").string() +
                             ": the image has no pixels or the wrong size");
    }
    EXPECT_TRUE(testing_support::fileNames(dir).empty());
}

}  // namespace
}  // namespace engine
