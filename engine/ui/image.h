#pragma once
// An image: a flat colour, or a sprite from the UI atlas tinted by the colour; stretched,
// nine-sliced (rounded panels and buttons keep their corners) or filled part of the way
// (gauges, countdowns).
//
//   {"type": "Image", "sprite": "ui/panel.png", "imageType": "Sliced", "border": [24, 24, 24, 24]}
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/image_mesh.h"

namespace engine {

class Image final : public Graphic {
public:
    std::string sprite;     // a PNG under the content folder; empty: flat colour
    Vec4 spriteRect{0.0f};  // its piece of the image, pixels (x, y from the top, w, h)
    ImageType imageType = ImageType::Simple;
    Vec4 border{0.0f};        // nine-slice: left, bottom, right, top, in sprite pixels
    float pixelsPerUnit = 1;  // sprite pixels per canvas unit, for the border
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    bool fillClockwise = true;

    void visitFields(FieldVisitor& v) override;

protected:
    void describe(GraphicKey& key, UiResources& resources) override;
    void build(UiMesh& mesh, UiResources& resources, const UiRect& rect) override;

private:
    const AtlasRegion& region(UiResources& resources);
    // A horizontal fill runs from the right where the image's layout is mirrored.
    bool fillsFromRight() const;
    AtlasRegion white_;
};

}  // namespace engine
