/*
 * Deflects the bullets that strike the shield. A contact looks for a Bullet on the other object or
 * its ancestors and passes it with the contact impulse to Deflect, which kicks the body, plays the
 * feedback, turns the bullet into an ally and throws it along the direction that ChooseDirection
 * returns. ChooseDirection changes neither the shield nor the bullet, but it draws from the shared
 * random generator, so the number and order of its draws affect whatever else uses that generator.
 */
#include "game/combat/shield.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/math_fields.h"
#include "engine/core/transform.h"
#include "engine/math/random.h"
#include "engine/math/vector.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/bullet.h"
#include "game/combat/combat_feedback.h"

namespace game {
namespace {

engine::Vec3 normalizedOrZero(engine::Vec3 v) {
    const float length = glm::length(v);
    // Dividing a zero vector by its length would give NaN, which would spread into impulses and
    // velocities.
    return length > 0 ? v / length : engine::Vec3(0.0f);
}

// A chance of exactly 0 or 1 decides without a draw.
bool chanceHolds(float chance, engine::UniformRandom& random) {
    if (chance == 1.0f) return true;
    // Settled before the draw, since a draw of exactly 0 would pass the comparison below.
    if (chance == 0.0f) return false;
    return random.value() <= chance;
}

bool isZero(engine::Vec2 v) {
    const engine::Vec2 d = v - engine::Vec2(0.0f);
    // Compares the squared length, so a vector shorter than about 0.00001 counts as zero.
    return glm::dot(d, d) < 1e-10f;
}

}  // namespace

void Shield::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "speed", speed);
    engine::visit(v, "impactStrength", impactStrength);
    engine::visit(v, "bodyToImpact", bodyToImpact);
    engine::visit(v, "bulletGoBackToSenderChance", bulletGoBackToSenderChance,
                  engine::Limits<float>{0, 1});
    engine::visit(v, "bulletGoUpChance", bulletGoUpChance, engine::Limits<float>{0, 1});
    engine::visit(v, "bulletGoUpRatioMinMax", bulletGoUpRatioMinMax);
    engine::visit(v, "randomDirectionWeightMinMax", randomDirectionWeightMinMax);
    engine::visit(v, "referenceBouncePoint", referenceBouncePoint);
    engine::visit(v, "impactOnCollision", impactOnCollision);
    engine::visit(v, "deflectFx", deflectFx);
    engine::visit(v, "deflectedCount", deflectedCount, engine::kFieldRuntime);
}

void Shield::onContactBegin(const engine::Contact& contact) {
    if (Bullet* bullet = contact.otherObject->getComponentInParent<Bullet>())
        Deflect(*bullet, contact.impulse);
}

void Shield::Deflect(Bullet& bullet, engine::Vec3 contactImpulse) {
    if (!bullet.IsActive()) return;
    ++deflectedCount;
    // Only the direction of the contact impulse counts: with impactStrength 5, an impulse of (0,
    // 0, 12) kicks the body with (0, 0, -5).
    if (impactOnCollision) {
        if (engine::Rigidbody* rb = bodyToImpact.get())
            rb->addImpulse(normalizedOrZero(contactImpulse) * -impactStrength);
    }
    vibrate(scene(), VibrationType::SMALL);
    playFx(scene(), deflectFx, bullet.transform(), bullet.transform().parent());
    bullet.SetAlly();
    const engine::Vec3 direction = ChooseDirection(bullet);
    // The direction comes in varying lengths, such as the whole distance to the sender;
    // normalising it here gives every rule the same speed.
    bullet.ThrowAtSpeed(normalizedOrZero(direction) * speed, &gameObject());
}

engine::Vec3 Shield::ChooseDirection(const Bullet& bullet) const {
    engine::UniformRandom& random = engine::sharedRandom();
    const engine::Vec3 p = bullet.transform().position();
    const engine::GameObject* sender = bullet.origin.get();
    // The draw comes before the sender is looked at: a missing sender falls through.
    if (chanceHolds(bulletGoBackToSenderChance, random) && sender)
        return sender->transform().position() - p;

    const bool rising = chanceHolds(bulletGoUpChance, random);
    const float up = rising ? random.range(bulletGoUpRatioMinMax.x, bulletGoUpRatioMinMax.y) : 0.0f;

    const engine::GameObject* reference = referenceBouncePoint.get();
    const engine::Vec3 r = reference ? reference->transform().position() : transform().position();
    // The reference takes the bullet's height, which keeps the normal horizontal. A bullet exactly
    // on the axis gets a zero normal and so keeps its course.
    const engine::Vec3 normal = normalizedOrZero(p - engine::Vec3(r.x, p.y, r.z));
    // Without its sender the bullet came along its firing line.
    const engine::Vec3 incoming =
        sender ? p - sender->transform().position() : bullet.transform().forward();
    // Mirrors the course at the normal: incoming (0, 0, -10) against normal (0, 0, 1) has a dot
    // product of -10 and becomes (0, 0, 10), then (0, 0, 1).
    const engine::Vec3 bounce =
        normalizedOrZero(incoming - 2.0f * glm::dot(incoming, normal) * normal);
    if (!rising) return bounce;

    // The bounce has length 1, so the upward part works as a slope: 0.5 on a horizontal bounce
    // climbs at about 27 degrees.
    engine::Vec3 direction = bounce + engine::Vec3(0.0f, up, 0.0f);
    if (!isZero(randomDirectionWeightMinMax)) {
        const float weight =
            random.range(randomDirectionWeightMinMax.x, randomDirectionWeightMinMax.y);
        direction += random.insideUnitSphere() * weight;
    }
    return direction;
}

}  // namespace game
