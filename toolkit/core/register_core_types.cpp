/*
 * Adds the core components to the engine's component registry, each under a text name.
 */
#include "toolkit/core/register_core_types.h"

#include "engine/core/type_registry.h"
#include "toolkit/core/delayed_destroy.h"
#include "toolkit/core/pooled_object.h"
#include "toolkit/core/pools_manager.h"
#include "toolkit/core/prefab_spawner.h"
#include "toolkit/core/sorting_layer.h"

namespace toolkit {

void registerToolkitCoreTypes() {
    engine::ComponentTypes& types = engine::componentTypes();
    // The string is the key the type is registered under, separate from the C++ name, so renaming
    // the class alone leaves it unchanged.
    types.add<PooledObject>("PooledObject");
    types.add<PoolsManager>("PoolsManager");
    types.add<DelayedDestroy>("DelayedDestroy");
    types.add<SortingLayer>("SortingLayer");
    types.add<PrefabSpawner>("PrefabSpawner");
}

}  // namespace toolkit
