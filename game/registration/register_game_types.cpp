/*
 * Gathers the registration of all layers into one call that does its work the first time only. It
 * runs the engine's groups, then the toolkit's, the SDK's and the game's own. A new group of
 * component types needs its call in this list before content can rely on it through this entry.
 */
#include "game/registration/register_game_types.h"

#include "engine/animation/animation_system.h"
#include "engine/audio/audio_types.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_types.h"
#include "engine/ui/register_ui_types.h"
#include "game/ambiance/register_ambiance_types.h"
#include "game/combat/register_combat_types.h"
#include "game/config/register_config_types.h"
#include "game/enemies/register_enemies_types.h"
#include "game/flow/run/register_run_types.h"
#include "game/flow/shell/register_shell_types.h"
#include "game/flow/touch/register_touch_types.h"
#include "game/level/register_level_types.h"
#include "game/screens/register_screens_types.h"
#include "sdk/register_sdk_types.h"
#include "toolkit/core/register_core_types.h"
#include "toolkit/device/register_device_types.h"
#include "toolkit/ui/register_ui_types.h"

namespace game {

void registerGameTypes() {
    // A local static is initialised once, even when several threads arrive together, so the lambda
    // runs on the first call and later calls pass straight through. The value only gives the
    // static something to hold.
    static const bool registered = [] {
        engine::registerPhysicsTypes();
        engine::registerRenderTypes();
        engine::registerAudioTypes();
        engine::registerAnimationTypes();
        engine::registerUiTypes();
        toolkit::registerToolkitCoreTypes();
        toolkit::registerToolkitDeviceTypes();
        toolkit::registerToolkitUiTypes();
        sdk::registerSdkTypes();
        registerConfigTypes();
        registerAmbianceTypes();
        registerLevelTypes();
        registerRunTypes();
        registerTouchTypes();
        registerShellTypes();
        registerCombatTypes();
        registerEnemiesTypes();
        registerScreensTypes();
        return true;
    }();
    (void)registered;
}

}  // namespace game
