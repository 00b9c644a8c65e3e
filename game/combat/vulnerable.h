#pragma once
// The receiving end of damage: on a solid contact or a trigger entry with a Damager of another
// team it hands the damage to its Damageable and switches off or releases the source. A source
// that touches several colliders of one receiver in the same physics step (a brute against the
// knight's capsule and its shield) hurts it once.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/contact.h"

namespace game {

class Damageable;
class Damager;

class Vulnerable : public engine::Component, public engine::ContactListener {
public:
    // Who may hurt whom: a source never hurts a receiver of its own team (None included).
    enum class Team : std::int32_t { Player = 0, Enemy = 1, None = 2 };

    Team team = Team::Player;
    // Where the damage goes; may sit on another object of the same template.
    engine::Ref<Damageable> damageable;

    void visitFields(engine::FieldVisitor& v) override;
    void onContactBegin(const engine::Contact& contact) override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    // The Damager on the object or its nearest ancestor, when it may hurt this receiver; the
    // damage is applied.
    Damager* hurtBy(engine::GameObject& other);
    // Whether `source` already hurt this receiver in the current physics step; records it if not.
    bool alreadyHurtThisStep(const Damager& source);

    static constexpr std::size_t kSourcesPerStep = 8;
    std::array<engine::Handle, kSourcesPerStep> sourcesThisStep_{};
    std::size_t sourceCount_ = 0;
    float sourcesStep_ = -1;
};

std::span<const std::string_view> enumNames(Vulnerable::Team);

}  // namespace game
