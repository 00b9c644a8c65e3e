/*
 * Adds CoreDefProvider to the engine's component registry under its own class name.
 */
#include "game/config/register_config_types.h"

#include "engine/core/type_registry.h"
#include "game/config/core_behaviour.h"

namespace game {

void registerConfigTypes() {
    engine::componentTypes().add<CoreDefProvider>("CoreDefProvider");
}

}  // namespace game
