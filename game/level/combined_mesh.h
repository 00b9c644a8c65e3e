#pragma once
// Marks a piece of tile geometry that the ground merge folds into the generator's one mesh.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/mesh_renderer.h"

namespace game {

// The highest material slot a piece may ask for.
inline constexpr int kMaxMergedSlot = 7;

class CombinedMesh : public engine::Component {
public:
    // The mesh holder whose mesh is merged; the one on this object when left empty.
    engine::Ref<engine::MeshFilter> meshFilter;
    // The merged mesh's material slot its triangles join: 0 the ground, 1 the walls.
    int materialIndex = 0;

    // Switches the piece off once its geometry is part of the merged mesh.
    void MarkMerged();
    // Switches a merged piece back on (a pooled tile being reused).
    void Restore();
    bool merged() const { return merged_; }

    void visitFields(engine::FieldVisitor& v) override;

private:
    bool merged_ = false;
};

}  // namespace game
