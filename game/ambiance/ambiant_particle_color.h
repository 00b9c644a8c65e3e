#pragma once
// Gives the particle system on its object the start colour of the current ambiance's special
// colour `id`, before the first frame and at every theme change. Without a controller in the
// scene it does nothing.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class AmbiantParticleColor : public engine::Component {
public:
    std::string id;
    engine::Ref<engine::ParticleSystem> part;

    void onAmbianceChange();

    void visitFields(engine::FieldVisitor& v) override;
    void onStart() override;
};

}  // namespace game
