#include "app/registration.h"

#include "engine/animation/animation_system.h"
#include "engine/audio/audio_types.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_types.h"
#include "game/flow/game_types.h"
#include "toolkit/core/register_core_types.h"

namespace deflect::app {

void registerAllTypes() {
    static const bool registered = [] {
        engine::registerPhysicsTypes();
        engine::registerRenderTypes();
        engine::registerAudioTypes();
        engine::registerAnimationTypes();
        toolkit::registerToolkitCoreTypes();
        game::registerGameTypes();
        return true;
    }();
    (void)registered;
}

}  // namespace deflect::app
