#pragma once
// A section seen from straight above, north up and east to the right, with water around it:
// its ground, the walls where the ground ends, the start (an arrow pointing north), the goal
// (a chequered flag), the spawn points in their enemy's colour and the patrol routes as lines.
#include <string>

#include "engine/math/types.h"
#include "engine/render/mesh.h"
#include "game/preview/image.h"
#include "game/preview/section_layout.h"

namespace game {

inline constexpr int kPreviewPixelsPerTile = 24;
// A side of the largest picture: the largest grid with room to spare for spawn points and
// routes placed off it.
inline constexpr int kMaxPictureSide = 8192;

// Where the layout lies in its picture.
struct PictureFrame {
    float left = 0;  // world x at the left edge
    float top = 0;   // world z at the top edge
    float pixelsPerUnit = 1;
    int width = 0;
    int height = 0;

    // The picture point (column, row from the top, in pixels) showing the world point.
    engine::Vec2 pixelOf(engine::Vec3 world) const;
};

// The layout's bounds with a tile of water on every side. A side longer than kMaxPictureSide
// (or not a number) comes out as kMaxPictureSide + 1, which RenderLayout refuses.
PictureFrame FramePicture(const SectionLayout& layout, int pixelsPerTile = kPreviewPixelsPerTile);

// The picture's shapes, in one mesh coloured per vertex.
engine::Mesh DrawLayout(const SectionLayout& layout);

// Renders the layout offscreen (EGL surfaceless, through the engine's renderer) into `image`.
// False and why when there is no offscreen rendering or the picture would be too large.
bool RenderLayout(const SectionLayout& layout, engine::Texture& image, std::string& error);

}  // namespace game
