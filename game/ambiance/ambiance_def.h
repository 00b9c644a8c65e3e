#pragma once
// The ambiance configuration: the themes in cycling order (AmbiancesDef) and one theme each
// (AmbianceDef): sky gradient, fog, the colours of the shared special materials, decorative
// templates, and an optional fire variant.
//
//   {"skyColor1": [...], "skyColor2": [...], "skyColor3": [...], "fogColor": [...],
//    "specialColors": [{"id": "ground", "color": [...], "colorAdd": [...],
//                       "colorEmission": [...], "texture": ""}],
//    "specialPrefabs": [{"id": "rock", "prefab": "templates/ambiance/rock.json",
//                        "offsetMin": [0, 0, 0], "offsetMax": [1, 0, 1]}],
//    "fireAmbiance": "config/ambiances/lava_fire.json"}
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/asset_ref.h"
#include "engine/core/assets.h"
#include "engine/math/types.h"

namespace engine {
class FieldVisitor;
class Material;
class Scene;
class Template;
}  // namespace engine

namespace game {

struct SpecialColorDef {
    std::string id;
    engine::Color color{0.0f};  // also the tint colour
    engine::Color colorAdd{0.0f};
    engine::Color colorEmission{0.0f};
    // Main texture to use instead of the reference material's; empty: none.
    std::string texture;

    void visitFields(engine::FieldVisitor& v);
};

struct SpecialPrefabDef {
    std::string id;
    engine::AssetRef<engine::Template> prefab;
    // The instance is placed on the segment from offsetMin to offsetMax.
    engine::Vec3 offsetMin{0.0f};
    engine::Vec3 offsetMax{0.0f};

    void visitFields(engine::FieldVisitor& v);
};

// Loaded as a shared asset, so that its test actions can hand the controller the asset itself.
struct AmbianceDef : std::enable_shared_from_this<AmbianceDef> {
    engine::Color skyColor1{0.0f};
    engine::Color skyColor2{0.0f};
    engine::Color skyColor3{0.0f};
    engine::Color fogColor{0.0f};
    std::vector<SpecialColorDef> specialColors;
    std::vector<SpecialPrefabDef> specialPrefabs;
    engine::AssetRef<AmbianceDef> fireAmbiance;

    // The first entry with exactly this id, or null.
    const SpecialColorDef* GetSpecialColor(std::string_view id) const;
    const SpecialPrefabDef* GetSpecialPrefab(std::string_view id) const;
    // Test actions of the configuration editor: apply this theme on the scene's controller,
    // without / with its fire variant. Nothing happens without a controller or outside an asset.
    void Try(engine::Scene& scene) const;
    void TryFire(engine::Scene& scene) const;

    void visitFields(engine::FieldVisitor& v);
};

struct SpecialMatDef {
    std::string id;
    // What the scene's private copy is made from.
    engine::AssetRef<engine::Material> materialRef;

    void visitFields(engine::FieldVisitor& v);
};

struct AmbiancesDef {
    std::vector<engine::AssetRef<AmbianceDef>> ambiances;
    std::vector<SpecialMatDef> specialsMatRef;

    const std::vector<engine::AssetRef<AmbianceDef>>& GetAmbiancesList() const { return ambiances; }

    void visitFields(engine::FieldVisitor& v);
};

// The name an ambiance goes by in messages: its file name without folder and extension.
std::string ambianceName(const engine::AssetRef<AmbianceDef>& ambiance);

}  // namespace game
