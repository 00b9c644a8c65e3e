/*
 * Joins the meshes of the CombinedMesh pieces below a generator into one mesh on the generator's
 * own object, then sets up the renderer and ambiance colours that draw it. Components already on
 * the object are reused, so another merge replaces the mesh and materials instead of adding a
 * second set.
 */
#include "game/level/ground_merge.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/combine_meshes.h"
#include "engine/render/mesh_renderer.h"
#include "game/ambiance/ambiance_material_colors.h"
#include "game/level/combined_mesh.h"
#include "game/level/ground_generator.h"

namespace game {
namespace {

template <class T>
T& getOrAdd(engine::GameObject& object) {
    if (T* existing = object.getComponent<T>()) return *existing;
    return object.addComponent<T>();
}

// The ambiance's special material `id` for one slot of the merged renderer, once.
void followAmbiance(engine::GameObject& object, const char* id, int slot) {
    std::vector<AmbianceSpecialColor*> appliers;
    // An existing applier is matched by slot alone and keeps its id.
    object.getComponents(appliers);
    for (AmbianceSpecialColor* applier : appliers)
        if (applier->matIdx == slot) return;
    AmbianceSpecialColor& applier = object.addComponent<AmbianceSpecialColor>();
    applier.id = id;
    applier.matIdx = slot;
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
    // One more than the highest slot in use, and at least one: pieces in slots 0 and 1 give 2.
    int slots = 1;
    const engine::Mat4 toLocal = transform().worldToLocal();
    for (CombinedMesh* piece : pieces) {
        const engine::MeshFilter* filter =
            piece->meshFilter ? piece->meshFilter.get() : piece->getComponent<engine::MeshFilter>();
        if (filter && filter->sharedMesh()) {
            // Takes vertices from the piece's space to the world and then into the generator's
            // space, since the generator's own transform is applied again when the merged mesh is
            // drawn.
            parts.push_back({filter->sharedMesh().get(),
                             toLocal * filter->transform().localToWorld(), piece->materialIndex});
            slots = std::max(slots, piece->materialIndex + 1);
        }
        // Pieces without a mesh are marked too, so their objects also go off. The list was
        // collected beforehand, so deactivating objects does not disturb the loop.
        piece->MarkMerged();
    }
    auto merged = std::make_shared<engine::Mesh>(engine::combineMeshes(parts));
    merged->name = "Ground";
    getOrAdd<engine::MeshFilter>(gameObject()).setSharedMesh(std::move(merged));
    // Every slot starts with the ground's material; before their first frame the appliers give
    // the ground and the walls the ambiance's "ground" and "wall" materials.
    getOrAdd<engine::MeshRenderer>(gameObject())
        .setSharedMaterials(std::vector<std::shared_ptr<engine::Material>>(
            static_cast<size_t>(slots), std::move(material)));
    followAmbiance(gameObject(), "ground", 0);
    // Slot 1 exists only if some piece asked for slot 1 or higher. Slots above 1 get no applier
    // here and keep the material passed in.
    if (slots > 1) followAmbiance(gameObject(), "wall", 1);
}

}  // namespace game
