#pragma once
// The quads of an image: the whole sprite stretched, nine-sliced (corners kept, edges and
// centre stretched), or filled part of the way (horizontally from the left, vertically from
// the bottom, or radially clockwise from the top).
#include <span>
#include <string_view>

#include "engine/ui/ui_atlas.h"
#include "engine/ui/ui_mesh.h"
#include "engine/ui/ui_rect.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
std::span<const std::string_view> enumNames(ImageType);
enum class FillMethod { Horizontal, Vertical, Radial };
std::span<const std::string_view> enumNames(FillMethod);

void buildSimple(UiMesh& mesh, const UiRect& rect, const AtlasRegion& region);
// `border`: left, bottom, right, top in the sprite's pixels; `unitsPerPixel` turns them into
// the rectangle's units. Borders wider than the rectangle shrink together.
void buildSliced(UiMesh& mesh, const UiRect& rect, const AtlasRegion& region, Vec4 border,
                 float unitsPerPixel);
// `amount` is clamped to [0, 1]. A horizontal fill grows from the left, or from the right when
// `fromRight` (a layout mirrored for a right-to-left language).
void buildFilled(UiMesh& mesh, const UiRect& rect, const AtlasRegion& region, FillMethod method,
                 float amount, bool clockwise, bool fromRight = false);

}  // namespace engine
