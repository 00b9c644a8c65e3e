#pragma once
// One enemy type's configuration asset: how near the player must come to wake it, how its
// visual shows its hit points, and the look of its corpse.
#include "engine/core/asset_ref.h"
#include "engine/core/fields.h"
#include "engine/math/gradient.h"
#include "engine/render/material.h"

namespace game {

struct AIDef {
    // Within this distance the enemy chases and shoots.
    float aiActivationDistance = 10;
    // Hit points at which size and colour reach their maximum.
    float aiVisualMaxHp = 1;
    float aiVisualMaxScale = 0;
    float aiVisualMinScale = 0;
    engine::Gradient aiColorGradient;
    engine::AssetRef<engine::Material> aiMat;
    engine::AssetRef<engine::Material> deadMaterial;

    void visitFields(engine::FieldVisitor& v);
};

}  // namespace game
