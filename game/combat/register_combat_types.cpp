/*
 * Adds the combat components to the engine's type registry, each under a string equal to its class
 * name. The registry is shared, so registerCombatTypes has to run before anything looks up one of
 * these types by name.
 */
#include "game/combat/register_combat_types.h"

#include "engine/core/type_registry.h"
#include "game/combat/attack_on_collision.h"
#include "game/combat/bullet.h"
#include "game/combat/cam_controller.h"
#include "game/combat/damageable.h"
#include "game/combat/damager.h"
#include "game/combat/dasher.h"
#include "game/combat/death_handler.h"
#include "game/combat/destroy_after_distance.h"
#include "game/combat/footsteps.h"
#include "game/combat/gunner.h"
#include "game/combat/player.h"
#include "game/combat/sample_target.h"
#include "game/combat/shield.h"
#include "game/combat/toolkit_combat_feedback.h"
#include "game/combat/vulnerable.h"
#include "game/combat/walker.h"
#include "game/combat/walker_to_position.h"
#include "game/combat/win_zone.h"

namespace game {

void registerCombatTypes() {
    // Bound by reference, so the entries land in the engine's own registry and not in a copy.
    auto& types = engine::componentTypes();
    // The strings are plain literals and do not follow when a class is renamed; code or data that
    // uses the old name would no longer match.
    types.add<Damageable>("Damageable");
    types.add<Damager>("Damager");
    types.add<Vulnerable>("Vulnerable");
    types.add<DeathHandler>("DeathHandler");
    // Comes from the death handler's header. It adds no members, but it is a type of its own and
    // needs its own entry.
    types.add<DeathZone>("DeathZone");
    types.add<AttackOnCollision>("AttackOnCollision");
    types.add<Walker>("Walker");
    types.add<WalkerToPosition>("WalkerToPosition");
    types.add<Dasher>("Dasher");
    types.add<Player>("Player");
    types.add<WinZone>("WinZone");
    types.add<SampleTarget>("SampleTarget");
    types.add<Footsteps>("Footsteps");
    types.add<CamController>("CamController");
    types.add<ToolkitCombatFeedback>("ToolkitCombatFeedback");
    types.add<Shield>("Shield");
    types.add<Bullet>("Bullet");
    types.add<DestroyAfterDistance>("DestroyAfterDistance");
    // GunnerAI has no entry because it is an interface and not a component. A new component needs
    // its include above and a line here.
    types.add<Gunner>("Gunner");
}

}  // namespace game
