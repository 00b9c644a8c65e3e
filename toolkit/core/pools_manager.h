#pragma once
// Object pools: one pool per template, kept by the scene's PoolsManager. Every pooled object
// is obtained with InstantiatePrefab and given back with ReleaseObject, DelayReleaseObject or
// ReleaseAllPooledChildren. The same calls fall back to plain instantiation and destruction
// for templates without a PooledObject, or when the scene has no PoolsManager, so callers
// never need to know whether an object is pooled.
//
// Taking a copy reuses the one that has waited longest; a pool grows by exactly one copy when
// its free list is empty. Copies of a template named "Bullet" are named Bullet_0, Bullet_1...
// Once a pool is warm a take plus a release allocates nothing.
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/asset_ref.h"
#include "engine/core/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/types.h"
#include "toolkit/core/pooled_object.h"
#include "toolkit/core/unique_instance.h"

namespace toolkit {

// Free copies, oldest first: a ring buffer, so taking the front moves nothing and, with its
// capacity kept at the pool's size, giving a copy back never allocates.
class PooledObjectQueue {
public:
    bool empty() const { return count_ == 0; }
    size_t size() const { return count_; }
    PooledObject* operator[](size_t i) const { return items_[(head_ + i) % items_.size()]; }
    PooledObject* front() const { return items_[head_]; }
    void popFront();
    void pushBack(PooledObject* object);
    // Removes one entry wherever it is (rare: a copy destroyed directly).
    bool remove(PooledObject* object);
    void reserve(size_t capacity);
    void clear();

private:
    std::vector<PooledObject*> items_;
    size_t head_ = 0;
    size_t count_ = 0;
};

// A template to fill in advance, with the number of copies to create on start-up.
struct PreloadPrefab {
    engine::AssetRef<engine::Template> prefab;
    int preloadCount = 0;

    void visitFields(engine::FieldVisitor& v);
};

struct Pool {
    int id = -1;
    // The template's root object, which reads as empty once the template is gone (a template
    // need not come from the asset cache), and the path it was loaded from, if any.
    engine::Ref<engine::GameObject> prefab;
    std::string prefabPath;
    PooledObjectQueue freeObjects;
    std::vector<PooledObject*> usedObjets;  // handed out; each copy knows its slot
    // Copies created since the last clear; also the number in the next copy's name.
    int totalObjectsCount = 0;
};

class PoolsManager : public UniqueInstance<PoolsManager> {
public:
    // Parent of the free copies (the scene root when empty).
    engine::Ref<engine::GameObject> poolsContainer;
    std::vector<PreloadPrefab> preloadPrefabs;

    // A copy of `prefab` under `parent` at the local `position` and `rotation` (the all-zero
    // default means no rotation), active as `startActive` says, as its component T (or as the
    // GameObject itself). Pooled templates reuse free copies from the manager of the parent's
    // scene; others are instantiated. Null (and an error line) when the template's root has
    // no T or no parent is given.
    template <class T = engine::GameObject>
    static T* InstantiatePrefab(const engine::Template& prefab, engine::Transform* parent,
                                engine::Vec3 position = engine::Vec3(0.0f),
                                engine::Quat rotation = engine::Quat(0, 0, 0, 0),
                                bool startActive = false) {
        if (!parent) {
            reportNoParent(prefab.root());
            return nullptr;
        }
        return instantiateAs<T>(prefab.root(), prefab.path(), parent->gameObject().scene(), parent,
                                position, rotation, startActive);
    }
    // The same with an object as the template (a template's root, or a scene object copied as
    // it stands: an effect playing copies of itself), into `scene`: under `parent`, or at the
    // scene's root when there is none. Its pool is known by the object.
    template <class T = engine::GameObject>
    static T* InstantiatePrefab(const engine::GameObject& prefab, engine::Scene& scene,
                                engine::Transform* parent,
                                engine::Vec3 position = engine::Vec3(0.0f),
                                engine::Quat rotation = engine::Quat(0, 0, 0, 0),
                                bool startActive = false) {
        return instantiateAs<T>(prefab, std::string(), scene, parent, position, rotation,
                                startActive);
    }
    // The same for a template field; an empty field logs an error and gives null.
    template <class T = engine::GameObject>
    static T* InstantiatePrefab(const engine::AssetRef<engine::Template>& prefab,
                                engine::Transform* parent,
                                engine::Vec3 position = engine::Vec3(0.0f),
                                engine::Quat rotation = engine::Quat(0, 0, 0, 0),
                                bool startActive = false) {
        if (!prefab) {
            reportEmptyTemplate(prefab);
            return nullptr;
        }
        return InstantiatePrefab<T>(*prefab, parent, position, rotation, startActive);
    }

    // Makes room in `parent`'s child list for every copy of the template's pool, so that taking
    // copies under it later (in play) grows nothing. Does nothing without a manager.
    static void MakeRoomUnder(const engine::AssetRef<engine::Template>& prefab,
                              engine::Transform& parent);

    // Back to its pool when a manager exists and the object belongs to a pool; destroyed
    // otherwise.
    static void ReleasePooledObject(PooledObject& pooledObject);
    // The same for any scene object: objects without a PooledObject are destroyed.
    static void ReleaseObject(engine::GameObject& obj);
    // ReleaseObject after `delay` seconds of game time, by a routine on the manager (so
    // deactivating the object does not stop it). Without a manager the object is released
    // at once. An object destroyed meanwhile is skipped.
    static void DelayReleaseObject(engine::GameObject& go, float delay);
    // Releases every handed-out PooledObject on `parent` and below (inactive ones included),
    // in hierarchy order, each to its own pool; free ones are skipped.
    static void ReleaseAllPooledChildren(engine::Transform& parent);

    // Gives a copy back to its pool: deactivated, moved under the container, then its
    // listeners are told. Warns and changes nothing when it is not handed out or its pool
    // is unknown.
    void ReleaseObject(PooledObject& pooledObject);
    // Destroys every copy of every pool and resets the counters; the pools stay known, so a
    // later take starts again from "_0".
    void Clear();
    // Replaces the preload list with every pool's template and its current size.
    void SaveCurrentToPreloading();

    // The template's pool, created when missing.
    Pool& GetPoolFromPrefab(const engine::Template& prefab);
    Pool& GetPoolFromPrefab(const engine::GameObject& prefab, const std::string& prefabPath = {});
    // The pool of that key, or null.
    Pool* GetPoolId(int id);
    // The key of the template's pool, or -1 when it has none yet.
    int GetPrefabPoolId(const engine::Template& prefab) const;
    int GetPrefabPoolId(const engine::GameObject& prefab) const;
    size_t poolCount() const { return pools.size(); }

    void visitFields(engine::FieldVisitor& v) override;
    void onDestroy() override;
    ~PoolsManager() override;

protected:
    void AwakeInstance() override;

private:
    template <class T>
    static T* instantiateAs(const engine::GameObject& prefab, const std::string& prefabPath,
                            engine::Scene& scene, engine::Transform* parent, engine::Vec3 position,
                            engine::Quat rotation, bool startActive) {
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            return instantiateObject(prefab, prefabPath, scene, parent, position, rotation,
                                     startActive);
        } else {
            if (!prefab.getComponent<T>()) {
                reportMissingComponent(prefab, typeid(T));
                return nullptr;
            }
            engine::GameObject* copy = instantiateObject(prefab, prefabPath, scene, parent,
                                                         position, rotation, startActive);
            return copy ? copy->getComponent<T>() : nullptr;
        }
    }
    static engine::GameObject* instantiateObject(const engine::GameObject& prefab,
                                                 const std::string& prefabPath,
                                                 engine::Scene& scene, engine::Transform* parent,
                                                 engine::Vec3 position, engine::Quat rotation,
                                                 bool startActive);
    static void reportNoParent(const engine::GameObject& prefab);
    static void reportMissingComponent(const engine::GameObject& prefab,
                                       const std::type_info& type);
    static void reportEmptyTemplate(const engine::AssetRef<engine::Template>& prefab);

    PooledObject* GetObjectFromPrefab(const engine::GameObject& prefab, engine::Transform* parent,
                                      engine::Vec3 position, engine::Quat rotation,
                                      bool startActive);
    PooledObject* takeFromPool(int poolId, engine::Transform* parent, engine::Vec3 position,
                               engine::Quat rotation, bool startActive);
    PooledObject* InstantiateObjectForPool(int poolId, engine::Transform* parent);
    void GrowPool(int poolId, int num);
    engine::Transform* container() const;
    engine::Routine delayRelease(engine::Ref<engine::GameObject> go, float delay);
    // Drops a copy from the lists of the pool that holds it (on release, and when destroyed).
    void forget(PooledObject& pooledObject);
    friend class PooledObject;

    std::deque<Pool> pools;  // by key, in creation order
    std::unordered_map<std::uint64_t, int> poolIdsByTemplate_;
    // The last template looked up and its pool: takes mostly repeat the same template.
    mutable std::uint64_t lastTemplate_ = 0;
    mutable int lastPool_ = -1;
};

}  // namespace toolkit
