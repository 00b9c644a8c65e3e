/*
 * Measures the straight distance from a fixed source point every frame and releases the object
 * once it is strictly beyond the limit; exactly at the limit it stays.
 */
#include "game/combat/destroy_after_distance.h"

#include "engine/core/fields.h"
#include "engine/core/math_fields.h"
#include "engine/core/transform.h"
#include "toolkit/core/pools_manager.h"

namespace game {

void DestroyAfterDistance::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "sourcePosition", sourcePosition);
    engine::visit(v, "distance", distance);
}

void DestroyAfterDistance::update() {
    if (glm::distance(transform().position(), sourcePosition) > distance)
        toolkit::PoolsManager::ReleaseObject(gameObject());
}

}  // namespace game
