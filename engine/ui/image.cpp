/*
 * Turns an image's settings into a mesh in two steps that must agree: one records in a key the
 * inputs the geometry depends on, the other builds the geometry from those same inputs. Both
 * resolve the sprite through the same lookup, which falls back to a white pixel, so a flat colour
 * runs through the same builders as a sprite. A new setting that alters the mesh belongs in both
 * steps.
 */
#include "engine/ui/image.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/ui_resources.h"

namespace engine {

void Image::visitFields(FieldVisitor& v) {
    Graphic::visitFields(v);
    visit(v, "sprite", sprite);
    visit(v, "spriteRect", spriteRect);
    visit(v, "imageType", imageType);
    visit(v, "border", border);
    // The lower limit stays above zero because the sliced build divides by this value.
    visit(v, "pixelsPerUnit", pixelsPerUnit, Limits<float>{0.001f, 10000.0f});
    visit(v, "fillMethod", fillMethod);
    visit(v, "fillAmount", fillAmount, Limits<float>{0.0f, 1.0f});
    visit(v, "fillClockwise", fillClockwise);
}

const AtlasRegion& Image::region(UiResources& resources) {
    if (const AtlasRegion* r = resources.sprites.find(*resources.assets, sprite, spriteRect))
        return *r;
    // Flat colour: every corner on the white pixel.
    white_.uvMin = white_.uvMax = resources.atlas.whiteUv();
    // A size of one pixel lets a flat colour be sliced too, since buildSliced draws nothing for a
    // region without width or height.
    white_.width = white_.height = 1;
    return white_;
}

void Image::describe(GraphicKey& key, UiResources& resources) {
    const AtlasRegion& r = region(resources);
    key.add(r.uvMin);
    key.add(r.uvMax);
    key.add(int(imageType));
    // Settings that the chosen type does not read stay out of the key, so changing the border of a
    // simple image leaves its key as it was.
    if (imageType == ImageType::Sliced) {
        key.add(border);
        key.add(pixelsPerUnit);
    }
    if (imageType == ImageType::Filled) {
        key.add(int(fillMethod));
        key.add(fillAmount);
        key.add(fillClockwise);
        // Mirroring comes from the ScreenRect, not from a field of the image, yet it moves a
        // horizontal fill to the other side, so the key has to carry it.
        key.add(int(fillsFromRight()));
    }
}

bool Image::fillsFromRight() const {
    const ScreenRect* rect = getComponent<ScreenRect>();
    return rect && rect->mirrored();
}

void Image::build(UiMesh& mesh, UiResources& resources, const UiRect& rect) {
    const AtlasRegion& r = region(resources);
    switch (imageType) {
        case ImageType::Simple:
            buildSimple(mesh, rect, r);
            return;
        case ImageType::Sliced:
            // Converts border pixels to rectangle units: at 2 pixels per unit a 24-pixel border is
            // 12 units wide.
            buildSliced(mesh, rect, r, border, 1.0f / pixelsPerUnit);
            return;
        case ImageType::Filled:
            buildFilled(mesh, rect, r, fillMethod, fillAmount, fillClockwise, fillsFromRight());
            return;
    }
}

}  // namespace engine
