#pragma once
// Base of everything the Renderer draws: a list of shared materials and the sorting of
// transparent things.
//
// Fields: "materials" (material asset paths), "sortingLayer", "sortingOrder" (transparent things
// draw by layer, then order, then from far to near).
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/asset_ref.h"
#include "engine/core/component.h"
#include "engine/render/material.h"

namespace engine {

// Which of the drawn kinds a renderer is, so that drawing tells them apart without a cast.
enum class RenderableKind : uint8_t { Mesh, Trail, Particles, Other };

// Every live renderer is in the scene's set of Renderable (see component_set.h).
class Renderable : public Component {
public:
    Renderable() : Renderable(RenderableKind::Other) {}
    RenderableKind kind() const { return kind_; }

    // The shared materials; changing one changes every renderer that shares it.
    std::span<const std::shared_ptr<Material>> sharedMaterials() const;
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // Slot 0; null when there is none.
    const std::shared_ptr<Material>& sharedMaterial() const;
    void setSharedMaterial(std::shared_ptr<Material> material);
    // Slot 0 as this renderer's own instance: the first call replaces the shared material by a
    // copy, later calls return that copy.
    const std::shared_ptr<Material>& material();
    // Every slot as own instances.
    std::span<const std::shared_ptr<Material>> materials();

    int sortingLayer = 0;
    int sortingOrder = 0;

    void visitFields(FieldVisitor& v) override;

protected:
    explicit Renderable(RenderableKind kind);

private:
    void takeLoadedMaterials() const;

    std::vector<AssetRef<Material>> materialAssets_;
    mutable std::vector<std::shared_ptr<Material>> materials_;
    mutable std::vector<bool> instanced_;  // sized with the materials when they load
    mutable bool loaded_ = false;
    RenderableKind kind_;
};

}  // namespace engine
