#include "game/level/ground_merge.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/combine_meshes.h"
#include "engine/render/mesh_renderer.h"
#include "game/ambiance/ambiance_special_color.h"
#include "game/level/combined_mesh.h"
#include "game/level/ground_generator.h"

namespace game {
namespace {

template <class T>
T& getOrAdd(engine::GameObject& object) {
    if (T* existing = object.getComponent<T>()) return *existing;
    return object.addComponent<T>();
}

}  // namespace

std::shared_ptr<engine::Material> sharedMaterialOf(const engine::GameObject& graphic) {
    const auto* renderer = graphic.getComponentInChildren<engine::MeshRenderer>();
    return renderer ? renderer->sharedMaterial() : nullptr;
}

void GroundGenerator::CombineMeshesNow(std::shared_ptr<engine::Material> material) {
    std::vector<CombinedMesh*> pieces;
    gameObject().getComponentsInChildren(pieces);
    std::vector<engine::MeshPiece> parts;
    parts.reserve(pieces.size());
    const engine::Mat4 toLocal = transform().worldToLocal();
    for (CombinedMesh* piece : pieces) {
        const engine::MeshFilter* filter =
            piece->meshFilter ? piece->meshFilter.get() : piece->getComponent<engine::MeshFilter>();
        if (filter && filter->sharedMesh())
            parts.push_back(
                {filter->sharedMesh().get(), toLocal * filter->transform().localToWorld(), 0});
        piece->MarkMerged();
    }
    auto merged = std::make_shared<engine::Mesh>(engine::combineMeshes(parts));
    merged->name = "Ground";
    getOrAdd<engine::MeshFilter>(gameObject()).setSharedMesh(std::move(merged));
    getOrAdd<engine::MeshRenderer>(gameObject()).setSharedMaterial(std::move(material));
    // Before its first frame it gives the merged ground the ambiance's "ground" material.
    getOrAdd<AmbianceSpecialColor>(gameObject()).id = "ground";
}

}  // namespace game
