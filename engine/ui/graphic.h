#pragma once
// A graphic: something a UI element draws in its screen rectangle (an image, a text label).
// The UI system asks each visible graphic to prepare its quads every frame; a graphic rebuilds
// them only when its key (rectangle, placement, colour, its own settings) changed.
#include "engine/core/component.h"
#include "engine/ui/graphic_key.h"
#include "engine/ui/ui_mesh.h"

namespace engine {

class ScreenRect;
struct UiRect;
struct UiResources;

class Graphic : public Component {
public:
    Color color{1.0f};
    bool raycastTarget = true;  // the hit test sees it

    void visitFields(FieldVisitor& v) override;

    // A widget's tint over `color` (a button's pressed look); not saved.
    Color tint{1.0f};

    // Rebuilds the quads when something they show changed; true when it did. `alpha` is the
    // product of the group alphas above.
    bool prepare(UiResources& resources, float alpha);
    const UiMesh& mesh() const { return mesh_; }
    ScreenRect* screenRect() const;

protected:
    // Adds what the quads depend on beyond the rectangle, placement and colour.
    virtual void describe(GraphicKey& key, UiResources& resources) = 0;
    // Builds the quads inside `rect` (the element's own space); the mesh is placed and tinted.
    virtual void build(UiMesh& mesh, UiResources& resources, const UiRect& rect) = 0;
    // Makes the next prepare rebuild.
    void markChanged() { key_.size = -1; }

private:
    UiMesh mesh_;
    GraphicKey key_;
    GraphicKey scratch_;
};

}  // namespace engine
