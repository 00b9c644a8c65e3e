#pragma once
// A marker inside an effect's particle objects: when an enemy's hit plays the effect, this
// renderer takes the enemy's coloured material.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/renderable.h"

namespace game {

class MaterialMatchAI : public engine::Component {
public:
    engine::Ref<engine::Renderable> renderer;

    void visitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
