#pragma once
// One of the player's shields, on a child object with a solid collider. An active bullet that
// strikes it becomes an ally bullet and is thrown off by one of three rules chosen by chance:
// back at its sender, a rising and possibly scattered bounce, or a plain bounce. The bounce
// treats the shield as a vertical cylinder around referenceBouncePoint, so its normal is
// horizontal. A deflection may kick the player's body and always vibrates a little.
#include <cstdint>

#include "engine/core/ref.h"
#include "engine/math/types.h"
#include "engine/physics/contact.h"
#include "game/combat/combat_feedback.h"
#include "game/config/core_behaviour.h"

namespace engine {
class Rigidbody;
}

namespace game {

class Bullet;

class Shield : public CoreBehaviour, public engine::ContactListener {
public:
    // Speed of every deflected bullet.
    float speed = 50;
    // Size of the kick given to bodyToImpact per deflection.
    float impactStrength = 5;
    engine::Ref<engine::Rigidbody> bodyToImpact;
    // Probabilities 0..1; the rising chance applies when the send-back rule was not taken.
    float bulletGoBackToSenderChance = 0;
    float bulletGoUpChance = 0;
    // Range of the upward component the rising rule adds (x = minimum, y = maximum).
    engine::Vec2 bulletGoUpRatioMinMax{0.2f, 0.5f};
    // Range of the rising rule's random scatter weight; (0, 0): no scatter.
    engine::Vec2 randomDirectionWeightMinMax{0.0f, 0.0f};
    // Centre of the bounce cylinder.
    engine::Ref<engine::GameObject> referenceBouncePoint;
    bool impactOnCollision = true;
    // The flash played where a bullet is deflected; may be empty.
    FxTemplate deflectFx;
    // Bullets this shield has turned since it was created (tools and measurements read it).
    std::int32_t deflectedCount = 0;

    void SetImpactOnCollision(bool impact) { impactOnCollision = impact; }

    // Turns an active bullet: kick (by `contactImpulse`, reversed), vibration, ally face, new
    // velocity. An inactive bullet is left alone.
    void Deflect(Bullet& bullet, engine::Vec3 contactImpulse);
    // The new direction (not normalised), drawing from the shared generator as the rules say.
    engine::Vec3 ChooseDirection(const Bullet& bullet) const;

    void visitFields(engine::FieldVisitor& v) override;
    void onContactBegin(const engine::Contact& contact) override;
};

}  // namespace game
