/*
 * Enters the components for the run, level, combat and input in the engine's type registry, under
 * the names by which scene and template files refer to them.
 */
#include "game/flow/game_types.h"

#include "engine/core/type_registry.h"
#include "game/combat/attack_on_collision.h"
#include "game/combat/cam_controller.h"
#include "game/combat/damageable.h"
#include "game/combat/damager.h"
#include "game/combat/dasher.h"
#include "game/combat/death_handler.h"
#include "game/combat/footsteps.h"
#include "game/combat/player.h"
#include "game/combat/sample_target.h"
#include "game/combat/vulnerable.h"
#include "game/combat/walker.h"
#include "game/combat/walker_to_position.h"
#include "game/combat/win_zone.h"
#include "game/flow/core_behaviour.h"
#include "game/flow/core_controller.h"
#include "game/flow/input_controller.h"
#include "game/flow/joystick_controller.h"
#include "game/flow/score_controller.h"
#include "game/flow/tap_to_continue.h"
#include "game/level/combined_mesh.h"
#include "game/level/ground_generator.h"
#include "game/level/ground_prefab.h"
#include "game/level/section.h"

namespace game {

// A component missing from this list needs another registration function before files can name it;
// the enemy components, for instance, are added by registerEnemiesTypes. CoreController,
// ScoreController, InputController, JoystickController and TapToContinue are also added by
// registerFlowTypes, so a change to one of those entries concerns both lists.
void registerGameTypes() {
    // Bound by reference so that the entries land in the engine's own registry and not in a local
    // copy that ends with this function.
    auto& types = engine::componentTypes();
    types.add<CoreDefProvider>("CoreDefProvider");
    types.add<CoreController>("CoreController");
    types.add<ScoreController>("ScoreController");
    types.add<Section>("Section");
    types.add<GroundGenerator>("GroundGenerator");
    types.add<GroundPrefab>("GroundPrefab");
    types.add<CombinedMesh>("CombinedMesh");
    // Like CoreDefProvider and DeathZone, this class has no include named after it above; its
    // declaration comes in through another header.
    types.add<ForceWorldScale>("ForceWorldScale");
    types.add<InputController>("InputController");
    types.add<JoystickController>("JoystickController");
    types.add<TapToContinue>("TapToContinue");
    types.add<Damageable>("Damageable");
    types.add<Damager>("Damager");
    types.add<Vulnerable>("Vulnerable");
    types.add<DeathHandler>("DeathHandler");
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
}

}  // namespace game
