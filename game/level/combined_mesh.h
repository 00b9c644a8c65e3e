#pragma once
// Marks a piece of tile geometry that the ground merge folds into the generator's one mesh.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/mesh_renderer.h"

namespace game {

class CombinedMesh : public engine::Component {
public:
    // The mesh holder whose mesh is merged; the one on this object when left empty.
    engine::Ref<engine::MeshFilter> meshFilter;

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
