/*
 * Registers the component types of the engine, toolkit and game layers behind one function-local
 * static, so that repeated calls do the work once.
 */
#include "app/registration.h"

#include "engine/animation/animation_system.h"
#include "engine/audio/audio_types.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_types.h"
#include "game/combat/register_combat_types.h"
#include "game/config/register_config_types.h"
#include "game/flow/register_flow_types.h"
#include "game/level/register_level_types.h"
#include "toolkit/core/register_core_types.h"
#include "toolkit/device/register_device_types.h"
#include "toolkit/ui/register_ui_types.h"

namespace deflect::app {

void registerAllTypes() {
    // The lambda runs when the static is first initialised, and C++ makes concurrent first callers
    // wait for it. If a registration throws, the static stays uninitialised and the next call
    // starts again from the physics types.
    static const bool registered = [] {
        engine::registerPhysicsTypes();
        engine::registerRenderTypes();
        engine::registerAudioTypes();
        engine::registerAnimationTypes();
        toolkit::registerToolkitCoreTypes();
        toolkit::registerToolkitDeviceTypes();
        toolkit::registerToolkitUiTypes();
        game::registerConfigTypes();
        game::registerLevelTypes();
        game::registerFlowTypes();
        game::registerCombatTypes();
        return true;
    }();
    (void)registered;
}

}  // namespace deflect::app
