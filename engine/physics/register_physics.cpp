/*
 * Adds the rigid body and the box, sphere, capsule and mesh colliders to the shared component type
 * table, each under its class name.
 */
#include "engine/core/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

void registerPhysicsTypes() {
    ComponentTypes& types = componentTypes();
    types.add<Rigidbody>("Rigidbody");
    types.add<BoxCollider>("BoxCollider");
    types.add<SphereCollider>("SphereCollider");
    types.add<CapsuleCollider>("CapsuleCollider");
    types.add<MeshCollider>("MeshCollider");
}

}  // namespace engine
