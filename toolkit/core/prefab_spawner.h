#pragma once
// Template spawners: a component that keeps one copy of its template as its own child, at its
// origin. It spawns on creation, replaces the copy on Spawn() and removes it (and every other
// child) on Clean(). Copies come from the pools and go back to them; a spawner inside a pooled
// object follows its owner: cleaned when the owner is released, spawned again when it is taken.
//
// A template that (through its own spawners) spawns itself stops at kMaxSpawnDepth nested
// spawns with an error instead of recursing without end.
#include <string>
#include <vector>

#include "engine/core/asset_ref.h"
#include "engine/core/assets.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "toolkit/core/pooled_object.h"
#include "toolkit/core/pools_manager.h"

namespace toolkit {

// Spawns nested deeper than this (a spawner's copy holding a spawner, and so on) are refused.
inline constexpr int kMaxSpawnDepth = 64;

namespace detail {
// Counts the spawns running in a scene; false (and one error naming `spawner`) when one more
// would nest deeper than kMaxSpawnDepth.
bool enterSpawn(engine::Component& spawner);
void leaveSpawn(engine::Component& spawner);
// Releases (pooled) or destroys every direct child of `parent` still in the scene, from a
// snapshot of the children taken first.
void releaseChildren(engine::Transform& parent);
}  // namespace detail

template <class T>
class GenericPrefabSpawner : public engine::Component, public PooledObjectListener {
public:
    // Whose root must carry a T.
    engine::AssetRef<engine::Template> prefab;
    // The copy spawned last, or empty.
    engine::Ref<T> instance;

    // Replaces the current copy with a new one: cleans, takes a copy under this object at its
    // origin (unit scale), activates it and calls OnSpawned. Nothing happens without a
    // template.
    void Spawn() {
        if (!prefab) return;
        Clean();
        if (!detail::enterSpawn(*this)) return;
        T* copy = PoolsManager::InstantiatePrefab<T>(prefab, &transform());
        instance = copy;
        if (copy) {
            engine::Transform& placed = objectOf(*copy).transform();
            placed.setLocalPosition(engine::Vec3(0.0f));
            placed.setLocalRotation(engine::Quat(1, 0, 0, 0));
            placed.setLocalScale(engine::Vec3(1.0f));
            objectOf(*copy).setActive(true);
        }
        detail::leaveSpawn(*this);
        if (copy) OnSpawned();
    }

    // The pooled owner went back to its pool / was taken from it.
    void OnRelease() override { Clean(); }
    void OnReset() override { Spawn(); }

    void visitFields(engine::FieldVisitor& v) override {
        engine::visit(v, "prefab", prefab);
        engine::visit(v, "instance", instance, engine::kFieldRuntime);
    }
    void onCreate() override { Spawn(); }

protected:
    // Gives the copy back (when it is still this object's child) and every other child too.
    // A copy moved under another parent stays where it is, and `instance` keeps it.
    void Clean() {
        if (T* copy = instance.get()) {
            engine::GameObject& object = objectOf(*copy);
            if (object.transform().parent() == &transform()) {
                PoolsManager::ReleaseObject(object);
                instance.reset();
            }
        }
        detail::releaseChildren(transform());
    }
    // After each spawn that made a copy.
    virtual void OnSpawned() {}

private:
    static engine::GameObject& objectOf(T& copy) {
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            return copy;
        } else {
            return copy.gameObject();
        }
    }
};

// The spawner of plain objects; what the content names "PrefabSpawner".
class PrefabSpawner : public GenericPrefabSpawner<engine::GameObject> {
public:
    // Spawns this object's spawner, then, for each spawner on an active object below (listed
    // once, before anything spawns), the same walk from that object. A spawner k levels down
    // is thus spawned k times; the last spawn wins.
    void RecursiveSpawn();
    static void RecursiveSpawn(engine::GameObject& root);
};

}  // namespace toolkit
