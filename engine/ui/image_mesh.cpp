/*
 * Computes the rectangles and triangles for the ways an image can be drawn and appends them to the
 * caller's mesh. Simple images and straight fills are one rectangle cut at the same fractions in
 * space and in the atlas, so a fill uncovers the sprite instead of squeezing it. Slicing lays a
 * grid of up to nine cells, and a radial fill is a fan of triangles around the centre. Nothing is
 * kept between calls.
 */
#include "engine/ui/image_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

// In the order ImageType declares its values, so that a name's position equals its enumerator's
// number; the fill methods below follow the same rule.
constexpr std::string_view kImageTypes[] = {"Simple", "Sliced", "Filled"};
constexpr std::string_view kFillMethods[] = {"Horizontal", "Vertical", "Radial"};

// A point of the rectangle given as a fraction of it, with its atlas coordinates.
void fractionRect(UiMesh& mesh, const UiRect& rect, const AtlasRegion& region, Vec2 from, Vec2 to) {
    const Vec2 size = rect.size();
    mesh.rect(rect.min + from * size, rect.min + to * size, region.uvAt(from), region.uvAt(to));
}

// The point of the square [-1, 1]^2 at `turns` of a full turn clockwise from the top.
Vec2 squarePoint(float turns) {
    // Dividing by the larger component pushes the point from the circle out to the square's edge:
    // 0 turns gives (0, 1), 0.125 gives the corner (1, 1) and 0.25 gives (1, 0).
    const float angle = turns * 6.28318530718f;
    const Vec2 direction(std::sin(angle), std::cos(angle));
    return direction / std::max(std::abs(direction.x), std::abs(direction.y));
}

}  // namespace

std::span<const std::string_view> enumNames(ImageType) {
    return kImageTypes;
}
std::span<const std::string_view> enumNames(FillMethod) {
    return kFillMethods;
}

void buildSimple(UiMesh& mesh, const UiRect& rect, const AtlasRegion& region) {
    fractionRect(mesh, rect, region, Vec2(0.0f), Vec2(1.0f));
}

void buildSliced(UiMesh& mesh, const UiRect& rect, const AtlasRegion& region, Vec4 border,
                 float unitsPerPixel) {
    const Vec2 size = rect.size();
    // Also keeps the divisions by the region's size below away from zero.
    if (size.x <= 0 || size.y <= 0 || region.width <= 0 || region.height <= 0) return;
    Vec2 low = Vec2(border.x, border.y) * unitsPerPixel;   // left, bottom
    Vec2 high = Vec2(border.z, border.w) * unitsPerPixel;  // right, top
    for (int axis = 0; axis < 2; ++axis) {
        // Each axis shrinks on its own and keeps the ratio of its two borders: 30 and 50 units on
        // a width of 40 become 15 and 25, which meet without overlapping.
        const float total = low[axis] + high[axis];
        if (total > size[axis] && total > 0) {
            low[axis] *= size[axis] / total;
            high[axis] *= size[axis] / total;
        }
    }
    const Vec2 pixels(float(region.width), float(region.height));
    const std::array<float, 4> xs = {rect.min.x, rect.min.x + low.x, rect.max.x - high.x,
                                     rect.max.x};
    const std::array<float, 4> ys = {rect.min.y, rect.min.y + low.y, rect.max.y - high.y,
                                     rect.max.y};
    // Atlas fractions come from the unshrunk border, so a corner squeezed on screen still shows
    // its whole piece of the sprite.
    const std::array<float, 4> us = {0, border.x / pixels.x, 1 - border.z / pixels.x, 1};
    const std::array<float, 4> vs = {0, border.y / pixels.y, 1 - border.w / pixels.y, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // A zero border or borders that fill the whole axis leave columns or rows without
            // extent, which need no quad.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            mesh.rect({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, region.uvAt({us[i], vs[j]}),
                      region.uvAt({us[i + 1], vs[j + 1]}));
        }
}

void buildFilled(UiMesh& mesh, const UiRect& rect, const AtlasRegion& region, FillMethod method,
                 float amount, bool clockwise, bool fromRight) {
    // NaN is replaced first because clamp compares, and no comparison with NaN holds, so it would
    // pass through.
    amount = std::clamp(std::isnan(amount) ? 0.0f : amount, 0.0f, 1.0f);
    if (amount <= 0) return;
    switch (method) {
        case FillMethod::Horizontal:
            // The sprite itself is not flipped: an amount of 0.25 shows its right quarter at the
            // rectangle's right end.
            if (fromRight)
                fractionRect(mesh, rect, region, Vec2(1.0f - amount, 0.0f), Vec2(1.0f));
            else
                fractionRect(mesh, rect, region, Vec2(0.0f), Vec2(amount, 1.0f));
            return;
        case FillMethod::Vertical:
            fractionRect(mesh, rect, region, Vec2(0.0f), Vec2(1.0f, amount));
            return;
        case FillMethod::Radial:
            break;
    }
    // A fan from the centre, split at the corners so that its outer edges run along the sides.
    const Vec2 size = rect.size();
    auto at = [&](Vec2 square) { return (square + 1.0f) * 0.5f; };  // fraction of the rect
    auto point = [&](Vec2 f) { return rect.min + f * size; };
    // The walk below always counts turns upwards; the sign only mirrors the angle for a
    // counterclockwise fill.
    const float sign = clockwise ? 1.0f : -1.0f;
    const Vec2 centre(0.5f);
    float from = 0;
    while (from < amount) {
        // Corners lie at 0.125, 0.375, 0.625 and 0.875 turns. An amount of 0.5 gives the pieces 0
        // to 0.125, 0.125 to 0.375 and 0.375 to 0.5. Standing exactly on a corner yields the
        // following one, so each step moves forward and the loop ends.
        const float nextCorner = std::floor((from + 0.125f) * 4.0f) / 4.0f + 0.125f;
        const float to = std::min(amount, nextCorner);
        const Vec2 a = at(squarePoint(sign * from));
        const Vec2 b = at(squarePoint(sign * to));
        // The two outer points swap with the direction so that the triangles keep the same winding
        // either way.
        if (clockwise)
            mesh.triangle(point(centre), point(b), point(a), region.uvAt(centre), region.uvAt(b),
                          region.uvAt(a));
        else
            mesh.triangle(point(centre), point(a), point(b), region.uvAt(centre), region.uvAt(a),
                          region.uvAt(b));
        from = to;
    }
}

}  // namespace engine
