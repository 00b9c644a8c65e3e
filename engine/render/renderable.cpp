/*
 * Manages a renderer's material slots. They are filled from the asset references on first access,
 * and a slot turns from a shared material into a private copy when material() or materials() asks
 * for it. instanced_ runs parallel to materials_ and records which slots are already private.
 */
#include "engine/render/renderable.h"

#include "engine/core/assets.h"
#include "engine/core/fields.h"

namespace engine {

template class AssetRef<Material>;

Renderable::Renderable(RenderableKind kind) : kind_(kind) {
    keepInSet<Renderable>();
}

// Const, working on mutable members, so that the read-only getters can load too.
void Renderable::takeLoadedMaterials() const {
    if (loaded_) return;
    loaded_ = true;
    materials_.clear();
    // Asset materials are shared by everything naming them, like common engines' shared materials.
    for (const auto& ref : materialAssets_)
        materials_.push_back(std::const_pointer_cast<Material>(ref.shared()));
    instanced_.assign(materials_.size(), false);  // a material swap in play then allocates nothing
}

std::span<const std::shared_ptr<Material>> Renderable::sharedMaterials() const {
    takeLoadedMaterials();
    return materials_;
}

void Renderable::setSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    // Marked as loaded so that a later access does not replace this list with the asset materials.
    loaded_ = true;
    materials_ = std::move(materials);
    instanced_.assign(materials_.size(), false);
}

const std::shared_ptr<Material>& Renderable::sharedMaterial() const {
    static const std::shared_ptr<Material> none;
    takeLoadedMaterials();
    return materials_.empty() ? none : materials_[0];
}

void Renderable::setSharedMaterial(std::shared_ptr<Material> material) {
    // Loading first keeps the other slots; done later, it would overwrite slot 0 as well.
    takeLoadedMaterials();
    if (materials_.empty()) materials_.resize(1);
    materials_[0] = std::move(material);
    instanced_.resize(materials_.size(), false);
    // The new material is shared again, so the next material() call makes a fresh copy.
    instanced_[0] = false;
}

const std::shared_ptr<Material>& Renderable::material() {
    takeLoadedMaterials();
    if (materials_.empty()) materials_.push_back(std::make_shared<Material>());
    instanced_.resize(materials_.size(), false);
    if (!instanced_[0]) {
        if (materials_[0])
            materials_[0] = materials_[0]->copy();
        else
            materials_[0] = std::make_shared<Material>();
        instanced_[0] = true;
    }
    return materials_[0];
}

std::span<const std::shared_ptr<Material>> Renderable::materials() {
    takeLoadedMaterials();
    instanced_.resize(materials_.size(), false);
    for (size_t i = 0; i < materials_.size(); ++i) {
        // Slots copied earlier are kept, along with changes made to them through material().
        if (instanced_[i]) continue;
        materials_[i] = materials_[i] ? materials_[i]->copy() : std::make_shared<Material>();
        instanced_[i] = true;
    }
    return materials_;
}

// Material references visited after the first access have no effect, as loaded_ is not reset here.
void Renderable::visitFields(FieldVisitor& v) {
    visit(v, "materials", materialAssets_, kFieldNoSave);
    visit(v, "sortingLayer", sortingLayer);
    visit(v, "sortingOrder", sortingOrder);
}

}  // namespace engine
