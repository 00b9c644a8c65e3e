#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/image_mesh.h"

namespace engine {
namespace {

// The area the quads cover (each quad as two triangles, a triangle having its last two corners
// equal).
float coveredArea(const UiMesh& mesh) {
    auto triangle = [](Vec2 a, Vec2 b, Vec2 c) {
        return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    };
    float area = 0;
    const auto& v = mesh.vertices();
    for (size_t q = 0; q + 3 < v.size(); q += 4)
        area += triangle(v[q].position, v[q + 1].position, v[q + 2].position) +
                triangle(v[q].position, v[q + 2].position, v[q + 3].position);
    return area;
}

const AtlasRegion kSprite{{0.0f, 0.0f}, {0.5f, 0.25f}, 64, 32};
const UiRect kRect{{10, 20}, {210, 120}};  // 200 x 100

TEST(ImageMesh, SlicedKeepsItsCornersAndShrinksBordersThatDoNotFit) {
    UiMesh mesh;
    buildSliced(mesh, kRect, kSprite, {16, 8, 16, 8}, 1.0f);
    ASSERT_EQ(mesh.quadCount(), 9u);
    // The bottom-left corner piece: 16 x 8 units showing the sprite's bottom-left 16 x 8 pixels.
    const auto& v = mesh.vertices();
    EXPECT_EQ(v[0].position, Vec2(10, 20));
    EXPECT_EQ(v[2].position, Vec2(26, 28));
    EXPECT_FLOAT_EQ(v[0].uv.y, 0.25f);  // the image's bottom row
    EXPECT_FLOAT_EQ(v[2].uv.x, 16.0f / 64.0f * 0.5f);
    EXPECT_FLOAT_EQ(coveredArea(mesh), 200 * 100);

    // Twice the pixels per unit: borders half as wide.
    mesh.clear();
    buildSliced(mesh, kRect, kSprite, {16, 8, 16, 8}, 0.5f);
    EXPECT_EQ(mesh.vertices()[2].position, Vec2(18, 24));

    // A rectangle narrower than both borders: they shrink together and the middle goes.
    mesh.clear();
    buildSliced(mesh, {{0, 0}, {20, 100}}, kSprite, {16, 8, 16, 8}, 1.0f);
    EXPECT_EQ(mesh.quadCount(), 6u);
    EXPECT_FLOAT_EQ(coveredArea(mesh), 20 * 100);
}

TEST(ImageMesh, FillCoversItsAmount) {
    struct Case {
        FillMethod method;
        float amount;
        size_t quads;
        float area;  // fraction of the rectangle
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0.3f, 1, 0.3f}, {FillMethod::Vertical, 0.75f, 1, 0.75f},
        {FillMethod::Horizontal, 0.0f, 0, 0.0f}, {FillMethod::Horizontal, 2.0f, 1, 1.0f},
        {FillMethod::Horizontal, NAN, 0, 0.0f},  {FillMethod::Radial, 0.1f, 1, -1},
        {FillMethod::Radial, 0.125f, 1, 0.125f}, {FillMethod::Radial, 0.25f, 2, 0.25f},
        {FillMethod::Radial, 0.3f, 2, -1},       {FillMethod::Radial, 0.5f, 3, 0.5f},
        {FillMethod::Radial, 1.0f, 5, 1.0f},  // split at the four corners
    };
    for (const Case& c : cases) {
        for (bool clockwise : {true, false}) {
            UiMesh mesh;
            buildFilled(mesh, kRect, kSprite, c.method, c.amount, clockwise);
            SCOPED_TRACE(std::string(enumNames(c.method)[size_t(c.method)]) + " " +
                         std::to_string(c.amount));
            EXPECT_EQ(mesh.quadCount(), c.quads);
            if (c.area >= 0) {
                EXPECT_NEAR(coveredArea(mesh), c.area * 200 * 100, 0.5f);
            }
        }
    }
    // Mirrored (right to left), a horizontal fill grows from the right edge.
    UiMesh fromRight;
    buildFilled(fromRight, kRect, kSprite, FillMethod::Horizontal, 0.3f, true, true);
    ASSERT_EQ(fromRight.quadCount(), 1u);
    EXPECT_NEAR(fromRight.vertices()[0].position.x, kRect.min.x + 0.7f * kRect.size().x, 0.01f);
    EXPECT_NEAR(coveredArea(fromRight), 0.3f * 200 * 100, 0.5f);
    // A quarter clockwise from the top is the top-right quarter.
    UiMesh quarter;
    buildFilled(quarter, kRect, kSprite, FillMethod::Radial, 0.25f, true);
    for (const UiVertex& v : quarter.vertices()) {
        EXPECT_GE(v.position.x, 110 - 1e-3f);
        EXPECT_GE(v.position.y, 70 - 1e-3f);
    }
}

}  // namespace
}  // namespace engine
