/*
 * Ties the rendering component classes to their names in the shared component type table; data
 * files use these names, so changing one breaks files that hold it.
 */
#include "engine/render/render_types.h"

#include "engine/core/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"

namespace engine {

void registerRenderTypes() {
    ComponentTypes& types = componentTypes();
    types.add<MeshFilter>("MeshFilter");
    types.add<MeshRenderer>("MeshRenderer");
    types.add<Camera>("Camera");
    types.add<TrailRenderer>("TrailRenderer");
    types.add<ParticleSystem>("ParticleSystem");
}

}  // namespace engine
