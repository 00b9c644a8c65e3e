/*
 * Supports spawners whose templates may contain further spawners. enterSpawn and leaveSpawn form a
 * pair that keeps a depth count per scene, so a template that spawns itself is stopped with an
 * error. releaseChildren gives back the direct children of an object, and RecursiveSpawn works
 * through a hierarchy from the top down.
 */
#include "toolkit/core/prefab_spawner.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace toolkit {
namespace detail {
namespace {

struct SpawnDepth {
    int depth = 0;
};

}  // namespace

bool enterSpawn(engine::Component& spawner) {
    SpawnDepth& state = spawner.scene().local<SpawnDepth>();
    // A refusal leaves the count untouched, so leaveSpawn may only follow a true result.
    if (state.depth >= kMaxSpawnDepth) {
        engine::log::error("PrefabSpawner: " + spawner.gameObject().path() + " spawns more than " +
                               std::to_string(kMaxSpawnDepth) +
                               " levels deep (does its template spawn itself?); not spawned",
                           &spawner);
        return false;
    }
    ++state.depth;
    return true;
}

void leaveSpawn(engine::Component& spawner) {
    --spawner.scene().local<SpawnDepth>().depth;
}

void releaseChildren(engine::Transform& parent) {
    engine::GameObject& owner = parent.gameObject();
    std::vector<engine::Ref<engine::GameObject>> children;
    children.reserve(owner.childCount());
    // The children are listed first because a release can take one out of its parent, which would
    // shift the indexes during the loop.
    for (size_t i = 0; i < owner.childCount(); ++i) children.emplace_back(owner.child(i));
    for (const engine::Ref<engine::GameObject>& child : children) {
        engine::GameObject* object = child.get();
        // Gone, already on its way out, or moved away by an earlier release's listeners.
        if (!object || object->isPendingDestroy() || object->parent() != &owner) continue;
        PoolsManager::ReleaseObject(*object);
    }
}

}  // namespace detail

void PrefabSpawner::RecursiveSpawn() {
    RecursiveSpawn(gameObject());
}

void PrefabSpawner::RecursiveSpawn(engine::GameObject& root) {
    // The root's own spawner goes first, so that spawners it creates below are found by the search
    // that follows.
    if (PrefabSpawner* own = root.getComponent<PrefabSpawner>()) own->Spawn();
    std::vector<engine::Ref<PrefabSpawner>> below;
    {
        std::vector<PrefabSpawner*> found;
        root.getComponentsInChildren(found);
        below.reserve(found.size());
        for (PrefabSpawner* spawner : found) below.emplace_back(spawner);
    }
    for (const engine::Ref<PrefabSpawner>& spawner : below) {
        PrefabSpawner* live = spawner.get();
        // The search can return the root's own spawner too, and recursing into the root again
        // would never end.
        if (live && &live->gameObject() != &root) RecursiveSpawn(live->gameObject());
    }
}

}  // namespace toolkit
