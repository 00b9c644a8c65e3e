/*
 * Turns a section layout into a picture seen from straight above. FramePicture picks the world
 * rectangle and its size in pixels, DrawLayout collects all shapes in one mesh coloured per
 * vertex, and RenderLayout draws that mesh offscreen and reads the pixels back. The camera is
 * built from the same frame that pixelOf uses, so pixelOf tells where a world position lands in
 * the finished picture. What covers what is decided by the heights given to the shapes.
 */
#include "game/preview/section_picture.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/math/vector.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "game/preview/flat_canvas.h"
#include "game/preview/preview_palette.h"

namespace game {
namespace {

namespace colors = preview_colors;

// Heights of the layers, lowest first; the camera looks down from above them all.
constexpr float kGroundHeight = 0.0f;
// Parts of one layer are stacked in steps of 0.001 within the 0.01 between layers. The highest
// part of a route, at 0.032, therefore stays under the spawners at 0.04, and a new part must not
// use up the gap.
constexpr float kMarkHeight = 0.01f;  // start and goal
constexpr float kWallHeight = 0.02f;
constexpr float kRouteHeight = 0.03f;
constexpr float kSpawnerHeight = 0.04f;
constexpr float kCameraHeight = 10.0f;

// Sizes in tiles.
constexpr float kWallWidth = 0.14f;
// Taken off each side, so a mark covers 1 - 2 * 0.08 = 0.84 of the tile and leaves a rim of ground
// colour.
constexpr float kMarkInset = 0.08f;
constexpr float kRouteWidth = 0.16f;
constexpr float kRoutePointRadius = 0.13f;
constexpr float kHeadingLength = 0.3f;
constexpr float kHeadingWidth = 0.06f;
constexpr float kSpawnerRadius = 0.3f;
// Added to the radius of a dark disc underneath, which shows as a ring around the coloured one.
constexpr float kSpawnerOutline = 0.06f;
constexpr int kGoalSquares = 4;

engine::Color darker(engine::Color c, float factor) {
    // Only the colour channels are scaled; alpha is kept.
    return engine::Color(engine::Vec3(c) * factor, c.a);
}

void drawGround(engine::Mesh& mesh, const SectionLayout& layout) {
    const float half = layout.tileSize * 0.5f;
    for (const LayoutTile& tile : layout.tiles) {
        // Compared with 0 rather than 1, because the remainder of a negative odd sum is -1 in C++.
        const bool alternate = (tile.pos.x + tile.pos.y) % 2 != 0;
        addRect(mesh, tile.centre, engine::Vec2(half), kGroundHeight,
                alternate ? colors::kGroundAlternate : colors::kGround);
    }
    for (const LayoutWall& wall : layout.walls) {
        // Inside the tile, along its side, like the game's border pieces; corners overlap.
        const float width = kWallWidth * layout.tileSize;
        const engine::Vec3 middle = wall.sideCentre - wall.outward * (width * 0.5f);
        // The outward direction turned by a quarter in the plane: (1, 0, 0) gives (0, 0, -1).
        // Which way it points does not matter, as the wall extends half a tile both ways.
        const engine::Vec3 along(wall.outward.z, 0.0f, -wall.outward.x);
        addLine(mesh, middle - along * half, middle + along * half, width, kWallHeight,
                colors::kWall);
    }
}

void drawStart(engine::Mesh& mesh, engine::Vec3 centre, float size) {
    const float half = size * (0.5f - kMarkInset);
    addRect(mesh, centre, engine::Vec2(half), kMarkHeight, colors::kStart);
    // Pointing north, where the way to the goal usually runs.
    const float a = half * 0.7f;
    // Slightly above the blue square, since two surfaces at the same height would compete for the
    // same pixels.
    addTriangle(mesh, centre + engine::Vec3(0, 0, a), centre + engine::Vec3(a * 0.8f, 0, -a),
                centre + engine::Vec3(-a * 0.8f, 0, -a), kMarkHeight + 0.001f, colors::kStartArrow);
}

void drawGoal(engine::Mesh& mesh, engine::Vec3 centre, float size) {
    const float side = size * (1.0f - 2.0f * kMarkInset);
    const float square = side / float(kGoalSquares);
    // The corner with the lowest x and z, from which the squares are counted. For a tile of size 1
    // the side is 0.84 and a square 0.21, so the first square is centred 0.315 before the tile's
    // centre on both axes.
    const engine::Vec3 corner = centre - engine::Vec3(side * 0.5f, 0, side * 0.5f);
    for (int i = 0; i < kGoalSquares; ++i)
        for (int j = 0; j < kGoalSquares; ++j)
            addRect(
                mesh,
                corner + engine::Vec3((float(i) + 0.5f) * square, 0, (float(j) + 0.5f) * square),
                engine::Vec2(square * 0.5f), kMarkHeight,
                (i + j) % 2 == 0 ? colors::kGoalDark : colors::kGoalLight);
}

void drawRoute(engine::Mesh& mesh, const LayoutSpawner& spawner, float size) {
    const std::vector<engine::Vec3>& route = spawner.route;
    if (route.empty()) return;
    // Darkened so that the route stays distinct from the spawner's own disc while still showing
    // which enemy it belongs to.
    const engine::Color color = darker(spawner.color, 0.85f);
    const float width = kRouteWidth * size;
    // From the spawn point to the first point, then round the route (two points: there and back).
    addLine(mesh, spawner.position, route.front(), width * 0.5f, kRouteHeight, color);
    // Written as i + 1 < size so that a single point gives no segment; size - 1 would do as well
    // only because an empty route has already returned.
    for (size_t i = 0; i + 1 < route.size(); ++i)
        addLine(mesh, route[i], route[i + 1], width, kRouteHeight, color);
    // With two points the closing line would only repeat the one between them.
    if (route.size() > 2) addLine(mesh, route.back(), route.front(), width, kRouteHeight, color);
    for (size_t i = 0; i < route.size(); ++i) {
        addDisc(mesh, route[i], kRoutePointRadius * size, kRouteHeight + 0.001f, color);
        // A short tick from the point in the direction of its heading, above the disc so that its
        // inner part is visible. It relies on there being one heading for each route point.
        addLine(mesh, route[i], route[i] + spawner.headings[i] * (kHeadingLength * size),
                kHeadingWidth * size, kRouteHeight + 0.002f, colors::kOutline);
    }
}

void drawSpawner(engine::Mesh& mesh, const LayoutSpawner& spawner, float size) {
    addDisc(mesh, spawner.position, (kSpawnerRadius + kSpawnerOutline) * size, kSpawnerHeight,
            colors::kOutline);
    addDisc(mesh, spawner.position, kSpawnerRadius * size, kSpawnerHeight + 0.001f, spawner.color);
}

// The camera over the middle of the frame, looking straight down, seeing exactly the frame.
void addCamera(engine::Scene& scene, const PictureFrame& frame) {
    engine::GameObject& view = scene.createObject("Preview Camera");
    // Worked back from the whole number of pixels instead of the layout's bounds, so that one
    // pixel is exactly 1 / pixelsPerUnit in the world even after rounding up.
    const float worldWidth = float(frame.width) / frame.pixelsPerUnit;
    const float worldHeight = float(frame.height) / frame.pixelsPerUnit;
    view.transform().setPositionAndRotation(
        engine::Vec3(frame.left + worldWidth * 0.5f, kCameraHeight, frame.top - worldHeight * 0.5f),
        engine::fromEulerDegrees(engine::Vec3(90.0f, 0.0f, 0.0f)));  // north at the top
    auto& camera = view.addComponent<engine::Camera>();
    camera.orthographic = true;
    // Half the visible height; the width follows from the proportions of the display, which
    // RenderLayout opens with the frame's own sides.
    camera.orthographicSize = worldHeight * 0.5f;
    // From a height of 10 these planes take in everything between y = 9 and y = -10, which
    // includes all the layers. A layer raised above 9 would vanish.
    camera.nearClipPlane = 1.0f;
    camera.farClipPlane = 2.0f * kCameraHeight;
    camera.clearFlags = engine::CameraClear::SolidColor;
    camera.backgroundColor = colors::kWater;
}

// Pixels for `units`, at least one, at most one more than the largest picture.
int pictureSide(float units, float pixelsPerUnit) {
    const float pixels = std::ceil(units * pixelsPerUnit);
    // Any comparison with NaN is false, so the negated form catches it along with sizes that are
    // too large. It must come before the conversion, which is undefined for floats that do not fit
    // an int. The value one over the limit is what RenderLayout recognises as too large.
    if (!(pixels <= float(kMaxPictureSide))) return kMaxPictureSide + 1;  // too large, or NaN
    return std::max(1, int(pixels));
}

}  // namespace

engine::Vec2 PictureFrame::pixelOf(engine::Vec3 world) const {
    // World z grows northwards but pixel rows grow downwards, hence the subtraction from `top`.
    // With left = -2, top = 5 and 10 pixels a unit, x = 0 and z = 4 land on pixel (20, 10).
    return engine::Vec2((world.x - left) * pixelsPerUnit, (top - world.z) * pixelsPerUnit);
}

PictureFrame FramePicture(const SectionLayout& layout, int pixelsPerTile) {
    PictureFrame frame;
    const float margin = layout.tileSize;
    frame.pixelsPerUnit = float(pixelsPerTile) / layout.tileSize;
    engine::Vec3 min(0.0f), max(0.0f);
    // An empty layout keeps both corners at the origin, so the picture is just the margins: two
    // tiles a side, or 64 pixels at 32 a tile.
    if (!layout.bounds.empty) {
        min = layout.bounds.min;
        max = layout.bounds.max;
    }
    // The left and top edges are fixed exactly, so the fraction of a pixel gained by rounding up
    // falls at the right and bottom. The margin of one tile leaves room for discs and ticks, which
    // the bounds do not count.
    frame.left = min.x - margin;
    frame.top = max.z + margin;
    frame.width = pictureSide(max.x - min.x + 2 * margin, frame.pixelsPerUnit);
    frame.height = pictureSide(max.z - min.z + 2 * margin, frame.pixelsPerUnit);
    return frame;
}

engine::Mesh DrawLayout(const SectionLayout& layout) {
    engine::Mesh mesh;
    mesh.name = layout.name + " preview";
    drawGround(mesh, layout);
    for (const LayoutTile& tile : layout.tiles) {
        if (tile.type == TileType::START) drawStart(mesh, tile.centre, layout.tileSize);
        if (tile.type == TileType::END) drawGoal(mesh, tile.centre, layout.tileSize);
    }
    for (const LayoutSpawner& spawner : layout.spawners) drawRoute(mesh, spawner, layout.tileSize);
    for (const LayoutSpawner& spawner : layout.spawners)
        drawSpawner(mesh, spawner, layout.tileSize);
    return mesh;
}

bool RenderLayout(const SectionLayout& layout, engine::Texture& image, std::string& error) {
    const PictureFrame frame = FramePicture(layout);
    // Checked before the display is opened, so that no surface of an excessive size is ever
    // requested.
    if (frame.width > kMaxPictureSide || frame.height > kMaxPictureSide) {
        error = "the section " + layout.name + " spreads too far for a picture (" +
                std::to_string(kMaxPictureSide) + " pixels a side at most)";
        return false;
    }
    std::unique_ptr<engine::Display> display =
        engine::openDisplay({engine::VideoMode::Offscreen, frame.width, frame.height}, error);
    if (!display) return false;
    engine::Scene scene;
    engine::Renderer renderer(display.get());  // goes before the scene and the display
    if (!renderer.hasGpu()) {
        error = "offscreen rendering unavailable: the renderer has no GPU";
        return false;
    }
    // Fog would tint the flat colours, as the whole picture lies some distance from the camera.
    renderer.settings().fog = false;
    addCamera(scene, frame);
    engine::GameObject& picture = scene.createObject("Preview");
    picture.addComponent<engine::MeshFilter>().setSharedMesh(
        std::make_shared<engine::Mesh>(DrawLayout(layout)));
    // The unlit material lets the vertex colours through without shading, so that they match the
    // palette and the key of a contact sheet.
    picture.addComponent<engine::MeshRenderer>().setSharedMaterial(
        std::make_shared<engine::Material>(engine::ShaderKind::Unlit, "Preview"));
    renderer.render(scene);
    display->present();
    // The image is touched only here, so the earlier failures leave the caller's image as it was.
    // The read has to follow the rendering while the display and the renderer still exist.
    if (!renderer.readPixels(image.rgba, image.width, image.height)) {
        error = "the preview could not be read back";
        return false;
    }
    return true;
}

}  // namespace game
