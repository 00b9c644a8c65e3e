#pragma once
// A damage source (a bullet): its team, how much it takes per hit, and what happens to it
// after it has hit.
#include <cstdint>

#include "engine/core/component.h"
#include "game/combat/vulnerable.h"

namespace game {

class Damager : public engine::Component {
public:
    Vulnerable::Team team = Vulnerable::Team::Enemy;
    std::int32_t damages = 0;
    // Switched off and released after a hit.
    bool disableOnDamage = false;
    // Seconds before a released source goes back to its pool; 0: at once.
    float destroyAfter = -1;
    // An inactive source hurts nobody.
    bool isActive = true;

    void visitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
