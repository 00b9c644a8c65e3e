#pragma once
// Hit points: applies damage, plays the hit and destroy effects, vibrates and tells its
// listeners about hits and about its destruction. It never destroys its own object: its
// listeners decide what destruction means.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/types.h"
#include "game/combat/combat_feedback.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Damageable : public engine::Component {
public:
    // Hit points at creation and after a revive; positive.
    std::int32_t initHp = 1;
    // Played at the hitter when a hit lands and playFx is set.
    FxTemplate hitFx;
    bool playFx = false;
    // Played at this object when it is destroyed.
    FxTemplate destroyFx;
    // A disabling damage source touching one of this object's receivers goes at once.
    bool ForceDestroyDamagerInstantly = false;
    // After every hit that got through: the hitter and the damage asked for.
    engine::Callback<engine::Transform&, std::int32_t> onHit;
    engine::Callback<> onDestroy;
    // Ignores all damage (debug option, and the player after winning).
    bool debugInvincible = false;

    std::int32_t InitHp() const { return initHp; }
    std::int32_t CurrentHp() const { return currentHp_; }
    // 1 when whole, 0 when destroyed (and 0 for a template without hit points).
    float HpRatio() const;

    // With the direction from the hitter to this object; returns the hit points removed.
    std::int32_t TakeDamages(std::int32_t damages, engine::Transform& from);
    // The damage rule; `direction` has no influence on it.
    std::int32_t TakeDamages(std::int32_t damages, engine::Transform& from, engine::Vec3 direction);
    // Plays the destroy effect and fires onDestroy, each time it is called.
    void ForceDestroy();
    // The copy of destroyFx that the last ForceDestroy played, null when none played: while
    // onDestroy runs, this destruction's, for listeners that dress it (an enemy's colour).
    engine::GameObject* DestroyFxInstance() const;
    // Whole again, without any callback.
    void Revive() { currentHp_ = initHp; }

    void visitFields(engine::FieldVisitor& v) override;
    void onCreate() override { currentHp_ = initHp; }

private:
    std::int32_t currentHp_ = 0;
    engine::Ref<engine::GameObject> destroyFxInstance_;
};

}  // namespace game
