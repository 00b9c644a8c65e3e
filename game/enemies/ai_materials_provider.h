#pragma once
// The scene's coloured enemy materials: for every listed enemy type, 101 copies of its base
// material tinted along its gradient (hundredths of the hit-point ratio), made once on
// creation so that a hit only swaps shared materials and play makes none.
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/asset_ref.h"
#include "engine/math/types.h"
#include "engine/render/material.h"
#include "game/enemies/ai_def.h"
#include "toolkit/core/unique_instance.h"

namespace game {

struct CoreDef;

class AIMaterialsProvider : public toolkit::UniqueInstance<AIMaterialsProvider> {
public:
    static constexpr int kSteps = 100;

    // Made and destroyed in the source, where CoreDef is complete (its field needs it there).
    AIMaterialsProvider();
    ~AIMaterialsProvider() override;

    // Kept with the others; no operation uses it.
    engine::AssetRef<CoreDef> coreDef;
    // Types prepared on creation, in this order.
    std::vector<engine::AssetRef<AIDef>> refAIDef;
    // The prepared materials of each type; entry k has the colour of ratio k / 100.
    std::vector<std::pair<const AIDef*, std::vector<std::shared_ptr<engine::Material>>>>
        coloredInstances;

    static engine::Color GetAiColor(float hpRatio, const AIDef& aiDef);
    // The prepared entry of the ratio (truncated to hundredths, the last one at 1 or more);
    // a type that was not prepared gets a new material on every call.
    std::shared_ptr<engine::Material> GetMaterial(const AIDef& aiDef, float hpRatio) const;
    // Replaces any list made earlier for the type.
    void GenerateInstance(const AIDef& aiDef);
    // Debug: every prepared material to one colour, and back to the gradient.
    void DebugForceColor(engine::Color color);
    void DebugBackToDefault();

    void visitFields(engine::FieldVisitor& v) override;

protected:
    void AwakeInstance() override;

private:
    const std::vector<std::shared_ptr<engine::Material>>* find(const AIDef& aiDef) const;
};

}  // namespace game
