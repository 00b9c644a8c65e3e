/*
 * Enters five ambiance component types in the registry returned by engine::componentTypes(), each
 * under a string equal to its class name. The function keeps no state of its own; the registry
 * holds the whole result.
 */
#include "game/ambiance/register_ambiance_types.h"

#include "engine/core/type_registry.h"
#include "game/ambiance/ambiance_controller.h"
#include "game/ambiance/ambiance_material_colors.h"
#include "game/ambiance/ambiance_prefab_spawner.h"
#include "game/ambiance/ambiant_particle_color.h"

namespace game {

void registerAmbianceTypes() {
    engine::ComponentTypes& types = engine::componentTypes();
    types.add<AmbianceController>("AmbianceController");
    types.add<AmbianceSpecialColor>("AmbianceSpecialColor");
    types.add<AmbianceSpecialColorArray>("AmbianceSpecialColorArray");
    types.add<AmbiancePrefabSpawner>("AmbiancePrefabSpawner");
    types.add<AmbiantParticleColor>("AmbiantParticleColor");
}

}  // namespace game
