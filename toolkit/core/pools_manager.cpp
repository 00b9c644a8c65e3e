/*
 * Hands out copies of templates and takes them back for reuse, so that repeated spawning need not
 * clone each time. A take finds the template's pool by its root's instance identifier, pulls the
 * oldest free copy or clones a new one, then parents and places it and sets its active flag. A
 * release drops the copy from the handed-out list, queues it as free, deactivates it and moves it
 * under the container. Each copy records its slot and a free flag, which must change together with
 * the pool's lists. The static calls find the manager through the scene.
 */
#include "toolkit/core/pools_manager.h"

#include <string>

#include "engine/core/fields.h"
#include "engine/core/instantiate.h"
#include "engine/core/scene.h"
#include "engine/core/scratch_stack.h"

namespace toolkit {
namespace {

// The all-zero quaternion is the "no rotation" default of the placement arguments.
engine::Quat rotationOrIdentity(engine::Quat rotation) {
    if (rotation.x == 0 && rotation.y == 0 && rotation.z == 0 && rotation.w == 0)
        return engine::Quat(1, 0, 0, 0);
    return rotation;
}

void place(engine::GameObject& object, engine::Vec3 position, engine::Quat rotation) {
    engine::Transform& t = object.transform();
    // The default has to be resolved before the comparison below: (0, 0, 0, 0) becomes the
    // identity, so a copy that is already unrotated is left alone instead of being written on
    // every take.
    rotation = rotationOrIdentity(rotation);
    // A copy that comes back to the same placement keeps its cached world values.
    if (t.localPosition() != position) t.setLocalPosition(position);
    if (t.localRotation() != rotation) t.setLocalRotation(rotation);
}

// Scratch rather than state, shared by every scene: each use takes a list of its nesting depth
// and empties it; the lists are kept for their capacity.
engine::ScratchStack<engine::Ref<PooledObject>>& childLists() {
    static engine::ScratchStack<engine::Ref<PooledObject>> lists;
    return lists;
}

// A pooled copy's PooledObject is a component of exactly that type: found by its type first,
// without a cast's search.
PooledObject* pooledObjectOf(const engine::GameObject& object) {
    for (const auto& c : object.components()) {
        const engine::Component& component = *c;
        if (!component.isDestroyed() && typeid(component) == typeid(PooledObject))
            return static_cast<PooledObject*>(c.get());
    }
    // Reached when no live component has exactly that type. A class derived from PooledObject
    // fails the typeid test above and is found here.
    return object.getComponent<PooledObject>();
}

// The same nesting scheme for the raw pointers a hierarchy search fills in. They can go stale at
// the first release, so they are copied into references before anything is released.
engine::ScratchStack<PooledObject*>& componentLists() {
    static engine::ScratchStack<PooledObject*> lists;
    return lists;
}

}  // namespace

// ---- PooledObjectQueue

void PooledObjectQueue::popFront() {
    // The queue must not be empty: without storage the modulo would divide by zero, and count_
    // would wrap below zero. The head steps round the ring, so with capacity 4 it goes from 3 back
    // to 0.
    items_[head_] = nullptr;
    head_ = (head_ + 1) % items_.size();
    --count_;
}

// A full ring grows from 0 to 4 and then by doubling, so the modulo never sees a size of zero.
// With capacity 4, head 3 and 2 entries, the new one lands in slot (3 + 2) % 4 = 1.
void PooledObjectQueue::pushBack(PooledObject* object) {
    if (count_ == items_.size()) reserve(items_.empty() ? 4 : items_.size() * 2);
    items_[(head_ + count_) % items_.size()] = object;
    ++count_;
}

// Searches from the oldest entry, then moves each later one a place forward so that age order
// survives: A, B, C without B is A, C. False means the object was not queued.
bool PooledObjectQueue::remove(PooledObject* object) {
    for (size_t i = 0; i < count_; ++i) {
        if ((*this)[i] != object) continue;
        for (size_t k = i; k + 1 < count_; ++k)
            items_[(head_ + k) % items_.size()] = items_[(head_ + k + 1) % items_.size()];
        items_[(head_ + count_ - 1) % items_.size()] = nullptr;
        --count_;
        return true;
    }
    return false;
}

void PooledObjectQueue::reserve(size_t capacity) {
    if (capacity <= items_.size()) return;
    std::vector<PooledObject*> grown(capacity, nullptr);
    // Reading through operator[] unwinds the ring: with capacity 4 and head 3, entries in slots 3,
    // 0 and 1 move to 0, 1 and 2. The operator uses head_, so it may only be reset after this
    // copy.
    for (size_t i = 0; i < count_; ++i) grown[i] = (*this)[i];
    items_.swap(grown);
    head_ = 0;
}

void PooledObjectQueue::clear() {
    // The storage keeps its size, so a refilled pool does not have to grow the ring again.
    std::fill(items_.begin(), items_.end(), nullptr);
    head_ = 0;
    count_ = 0;
}

// ---- PreloadPrefab

void PreloadPrefab::visitFields(engine::FieldVisitor& v) {
    // Copies are made at start-up, all at once: the game preloads 160 tiles, and ten thousand
    // copies of even a small template already take seconds.
    constexpr engine::Limits<int> kPreloadCountLimits{0, 10000};
    engine::visit(v, "prefab", prefab);
    engine::visit(v, "preloadCount", preloadCount, kPreloadCountLimits);
}

// ---- PoolsManager: static operations

engine::GameObject* PoolsManager::instantiateObject(const engine::GameObject& prefab,
                                                    const std::string& prefabPath,
                                                    engine::Scene& scene, engine::Transform* parent,
                                                    engine::Vec3 position, engine::Quat rotation,
                                                    bool startActive) {
    // The scene holds the copy, and its manager the pool.
    PoolsManager* manager = Instance(scene);
    // A template with a pool is known to be pooled: skip the component search.
    const int poolId = manager ? manager->GetPrefabPoolId(prefab) : -1;
    if (poolId != -1 || prefab.getComponent<PooledObject>()) {
        if (manager) {
            // The path is stored only if this call creates the pool; an existing pool keeps the
            // one it was made with.
            const int id =
                poolId != -1 ? poolId : manager->GetPoolFromPrefab(prefab, prefabPath).id;
            return &manager->takeFromPool(id, parent, position, rotation, startActive)
                        ->gameObject();
        }
        engine::log::warning(
            "Trying to instantiate a pooled object whereas ther is no PoolsManager in the scene",
            &prefab);
    }
    // Templates that are not pooled, and pooled ones in a scene without a manager, end up here.
    // The clone stays inactive until it is placed, so it never becomes active at the wrong
    // position.
    engine::CloneResult clone =
        engine::cloneInactive(scene, prefab, parent ? &parent->gameObject() : nullptr);
    place(*clone.root, position, rotation);
    clone.root->setActive(startActive);
    return clone.root;
}

void PoolsManager::reportNoParent(const engine::GameObject& prefab) {
    engine::log::error("PoolsManager.InstantiatePrefab: no parent was given for " + prefab.name() +
                           " and there is no scene to put it in",
                       &prefab);
}

void PoolsManager::reportMissingComponent(const engine::GameObject& prefab,
                                          const std::type_info& type) {
    engine::log::error("PoolsManager.InstantiatePrefab: the template " + prefab.name() +
                           " has no " + detail::fullTypeName(type) + " on its root",
                       &prefab);
}

void PoolsManager::reportEmptyTemplate(const engine::AssetRef<engine::Template>& prefab) {
    engine::log::error("PoolsManager.InstantiatePrefab: no template to instantiate" +
                       (prefab.path().empty() ? std::string() : " (" + prefab.path() + ")"));
}

void PoolsManager::ReleasePooledObject(PooledObject& pooledObject) {
    PoolsManager* manager = Instance(pooledObject.scene());
    // A poolId of -1 marks a copy that belongs to no pool, so there is nowhere to return it and it
    // is destroyed.
    if (manager && pooledObject.poolId != -1) {
        manager->ReleaseObject(pooledObject);
    } else {
        pooledObject.scene().destroy(pooledObject.gameObject());
    }
}

void PoolsManager::ReleaseObject(engine::GameObject& obj) {
    PooledObject* pooled = pooledObjectOf(obj);
    PoolsManager* manager = Instance(obj.scene());
    if (pooled && manager && pooled->poolId != -1) {
        manager->ReleaseObject(*pooled);
    } else {
        obj.scene().destroy(obj);
    }
}

void PoolsManager::DelayReleaseObject(engine::GameObject& go, float delay) {
    PoolsManager* manager = Instance(go.scene());
    if (!manager || !manager->isActiveAndEnabled()) {
        // Nothing can wait on our behalf: give the object back now rather than never.
        ReleaseObject(go);
        return;
    }
    manager->startRoutine(manager->delayRelease(engine::Ref<engine::GameObject>(go), delay));
}

// The reference object is taken by value so that the coroutine frame owns it during the wait; the
// caller passes a temporary, which a reference parameter would outlive.
engine::Routine PoolsManager::delayRelease(engine::Ref<engine::GameObject> go, float delay) {
    co_await engine::waitSeconds(delay);
    if (engine::GameObject* object = go.get(); object && !object->isPendingDestroy())
        ReleaseObject(*object);
    co_await engine::nextFrame();
}

void PoolsManager::ReleaseAllPooledChildren(engine::Transform& parent) {
    engine::ScratchStack<PooledObject*>::Lease found(componentLists());
    parent.gameObject().getComponentsInChildren(found.list(), true);
    // Releasing moves objects and tells listeners, who may destroy things: hold them by
    // reference from here on.
    engine::ScratchStack<engine::Ref<PooledObject>>::Lease copies(childLists());
    for (PooledObject* p : found.list()) copies.list().emplace_back(p);
    for (const engine::Ref<PooledObject>& ref : copies.list()) {
        PooledObject* pooled = ref.get();
        // The used flag is read at each turn, not when the list was built, because listeners of an
        // earlier release may already have given this copy back.
        if (pooled && !pooled->isDestroyed() && pooled->used) ReleasePooledObject(*pooled);
    }
}

// ---- PoolsManager: instance operations

void PoolsManager::AwakeInstance() {
    // Pool ids are indexes into pools, so the map and the one-entry cache must be emptied along
    // with it; a leftover id would name a pool that is gone.
    pools.clear();
    poolIdsByTemplate_.clear();
    lastTemplate_ = 0;
    lastPool_ = -1;
    // A bad entry is logged and skipped, so the remaining entries still get their copies.
    for (size_t i = 0; i < preloadPrefabs.size(); ++i) {
        const PreloadPrefab& preload = preloadPrefabs[i];
        if (!preload.prefab) {
            engine::log::error(
                "PoolsManager: preload entry " + std::to_string(i) + " has no template", this);
            continue;
        }
        if (!preload.prefab->root().getComponent<PooledObject>()) {
            engine::log::error("PoolsManager: the preloaded template " +
                                   preload.prefab->root().name() + " has no PooledObject",
                               this);
            continue;
        }
        // Two entries for the same template share one pool and their counts add up: 10 and 5 give
        // 15 copies.
        GrowPool(GetPoolFromPrefab(*preload.prefab).id, preload.preloadCount);
    }
}

void PoolsManager::MakeRoomUnder(const engine::AssetRef<engine::Template>& prefab,
                                 engine::Transform& parent) {
    PoolsManager* manager = Instance(parent.gameObject().scene());
    if (!manager || !prefab) return;
    // This creates the pool if the template has none yet, and the count is then 0. With 150 copies
    // free and 10 handed out, room is made for 160.
    const Pool& pool = manager->GetPoolFromPrefab(*prefab);
    const size_t copies = pool.freeObjects.size() + pool.usedObjets.size();
    parent.gameObject().reserveChildren(copies, copies);
}

Pool& PoolsManager::GetPoolFromPrefab(const engine::Template& prefab) {
    return GetPoolFromPrefab(prefab.root(), prefab.path());
}

Pool& PoolsManager::GetPoolFromPrefab(const engine::GameObject& prefab,
                                      const std::string& prefabPath) {
    const int existing = GetPrefabPoolId(prefab);
    if (existing != -1) return pools[size_t(existing)];
    // The id is the index of the new element. Pools are appended and not removed one by one, so
    // ids stay valid, and a deque keeps references to its elements valid when it grows at the end,
    // so a Pool& held by a caller survives the creation of another pool.
    Pool& pool = pools.emplace_back();
    pool.id = int(pools.size() - 1);
    pool.prefab = engine::Ref<engine::GameObject>(const_cast<engine::GameObject&>(prefab));
    pool.prefabPath = prefabPath;
    poolIdsByTemplate_.emplace(prefab.instanceId(), pool.id);
    return pool;
}

Pool* PoolsManager::GetPoolId(int id) {
    // An id of -1 gives null, which forget and ReleaseObject rely on for copies that belong to no
    // pool.
    if (id < 0 || size_t(id) >= pools.size()) return nullptr;
    return &pools[size_t(id)];
}

int PoolsManager::GetPrefabPoolId(const engine::Template& prefab) const {
    return GetPrefabPoolId(prefab.root());
}

int PoolsManager::GetPrefabPoolId(const engine::GameObject& prefab) const {
    const std::uint64_t id = prefab.instanceId();
    // The test on lastPool_ covers the state before the first hit. Misses are not remembered, so a
    // pool created right after a failed lookup is found by the next one.
    if (id == lastTemplate_ && lastPool_ != -1) return lastPool_;
    auto it = poolIdsByTemplate_.find(id);
    if (it == poolIdsByTemplate_.end()) return -1;
    lastTemplate_ = id;
    lastPool_ = it->second;
    return lastPool_;
}

engine::Transform* PoolsManager::container() const {
    engine::GameObject* c = poolsContainer.get();
    return c ? &c->transform() : nullptr;
}

// Returns a copy that is already listed as handed out: takeFromPool goes on to place it, while
// GrowPool releases it at once. The id is not checked and must be a valid index.
PooledObject* PoolsManager::InstantiateObjectForPool(int poolId, engine::Transform* parent) {
    Pool& pool = pools[size_t(poolId)];
    // Only reached through a live template: its pool key is its root's identifier.
    const engine::GameObject& source = *pool.prefab.get();
    // Without a parent the copy goes to the root of the manager's own scene.
    engine::Scene& target = parent ? parent->gameObject().scene() : scene();
    // Copies are born inactive; the taker sets the active flag once the copy is placed.
    engine::GameObject& copy =
        *engine::cloneInactive(target, source, parent ? &parent->gameObject() : nullptr).root;
    PooledObject* pooled = copy.getComponent<PooledObject>();
    pooled->AddToPool(pool.id);
    pooled->owner_ = engine::Ref<PoolsManager>(this);
    pooled->ownerPool_ = pool.id;
    copy.setName(source.name() + "_" + std::to_string(pool.totalObjectsCount));
    pool.usedObjets.push_back(pooled);
    pooled->usedSlot_ = int(pool.usedObjets.size() - 1);
    pool.totalObjectsCount++;
    // Room for every copy in both lists, so that moving copies between them never allocates.
    pool.freeObjects.reserve(size_t(pool.totalObjectsCount));
    pool.usedObjets.reserve(size_t(pool.totalObjectsCount));
    return pooled;
}

void PoolsManager::GrowPool(int poolId, int num) {
    // Each new copy goes through the normal release, so preloaded copies end up in the same state
    // as returned ones. A num of zero or less creates nothing.
    for (int i = 0; i < num; ++i) ReleaseObject(*InstantiateObjectForPool(poolId, container()));
}

PooledObject* PoolsManager::GetObjectFromPrefab(const engine::GameObject& prefab,
                                                engine::Transform* parent, engine::Vec3 position,
                                                engine::Quat rotation, bool startActive) {
    return takeFromPool(GetPoolFromPrefab(prefab).id, parent, position, rotation, startActive);
}

PooledObject* PoolsManager::takeFromPool(int poolId, engine::Transform* parent,
                                         engine::Vec3 position, engine::Quat rotation,
                                         bool startActive) {
    Pool& pool = pools[size_t(poolId)];
    // Copies destroyed directly this frame are still listed until they go: skip them.
    while (!pool.freeObjects.empty() && pool.freeObjects.front()->gameObject().isPendingDestroy()) {
        // The flag is cleared together with the pop, so that forget does not later search the
        // queue for a copy that has left it.
        pool.freeObjects.front()->inFreeList_ = false;
        pool.freeObjects.popFront();
    }
    PooledObject* pooled;
    if (pool.freeObjects.empty()) {
        pooled = InstantiateObjectForPool(pool.id, parent);
    } else {
        pooled = pool.freeObjects.front();
        pool.freeObjects.popFront();
        pooled->inFreeList_ = false;
        // The slot is the copy's index in the handed-out list, which lets forget take it out
        // without a search.
        pool.usedObjets.push_back(pooled);
        pooled->usedSlot_ = int(pool.usedObjets.size() - 1);
        // A parent short of room for the rest of the pool makes room for all of it at once, so
        // its child list grows on the first takes (at warm-up), not on every new high.
        if (parent)
            parent->gameObject().reserveChildren(pool.freeObjects.size() + 1,
                                                 pool.freeObjects.size() + pool.usedObjets.size());
        // With 3 copies still free and 2 handed out, this one included, the call above passes 4
        // and 5.
        pooled->transform().setParent(parent, false);
    }
    engine::GameObject& object = pooled->gameObject();
    // Placement comes before activation, so whatever runs when the copy becomes active sees its
    // final position. Use comes last, when parent, placement and active flag are all set.
    place(object, position, rotation);
    object.setActive(startActive);
    pooled->Use();
    return pooled;
}

void PoolsManager::ReleaseObject(PooledObject& pooledObject) {
    // Stops a second release of the same copy, which would queue it twice and let two takers
    // receive it.
    if (!pooledObject.used || pooledObject.inFreeList_) {
        engine::log::warning("Releasing a non used object", &pooledObject.gameObject());
        return;
    }
    PoolsManager* owner = pooledObject.owner_.get();
    // An id only has meaning within its own manager: pool 2 there may hold another template than
    // pool 2 here. A copy owned by a different manager is therefore refused, while one without an
    // owner is looked up by its poolId.
    Pool* pool = owner && owner != this ? nullptr : GetPoolId(pooledObject.poolId);
    if (!pool) {
        engine::log::warning("Releasing used object but no pool found", &pooledObject.gameObject());
        return;
    }
    // This must run before the fields below are set, since it reads ownerPool_ to find the old
    // list and resets the free flag and the slot.
    forget(pooledObject);  // out of the handed-out list of whichever pool listed it
    pool->freeObjects.pushBack(&pooledObject);
    pooledObject.inFreeList_ = true;
    pooledObject.owner_ = engine::Ref<PoolsManager>(this);
    pooledObject.ownerPool_ = pool->id;
    engine::GameObject& object = pooledObject.gameObject();
    object.setActive(false);
    object.transform().setParent(container(), false);
    // The copy is already queued as free when its listeners hear of it, so one that takes from
    // this pool may be handed this very copy.
    pooledObject.Release();
}

void PoolsManager::forget(PooledObject& pooledObject) {
    // The lookup uses ownerPool_, the pool that actually lists the copy, and not poolId, which
    // ReleaseObject reads to choose the destination.
    Pool* pool = GetPoolId(pooledObject.ownerPool_);
    if (!pool) return;
    // The slot is trusted only if the list really holds this copy there; otherwise the swap would
    // drop somebody else's entry.
    if (pooledObject.usedSlot_ >= 0 && size_t(pooledObject.usedSlot_) < pool->usedObjets.size() &&
        pool->usedObjets[size_t(pooledObject.usedSlot_)] == &pooledObject) {
        // Swap-remove: the last handed-out copy takes the freed slot.
        PooledObject* last = pool->usedObjets.back();
        // For example, removing A from A, B, C puts C in slot 0 and leaves C, B. If the copy is
        // itself the last one, it is written over itself and popped, and its slot is reset further
        // down.
        pool->usedObjets[size_t(pooledObject.usedSlot_)] = last;
        last->usedSlot_ = pooledObject.usedSlot_;
        pool->usedObjets.pop_back();
    }
    // Serves copies that go away while free; ReleaseObject turns free copies down before it gets
    // here.
    if (pooledObject.inFreeList_) pool->freeObjects.remove(&pooledObject);
    pooledObject.usedSlot_ = -1;
    pooledObject.inFreeList_ = false;
}

void PoolsManager::Clear() {
    const bool tearingDown = scene().isTearingDown();
    // The links are cut before the destroy call, so that a copy on its way out no longer leads
    // back to a pool and cannot change the lists being walked below. During scene teardown the
    // links are still cut, but no destroy is requested.
    auto end = [&](PooledObject* pooled) {
        pooled->RemoveFromPool();
        pooled->owner_.reset();
        pooled->ownerPool_ = -1;
        pooled->usedSlot_ = -1;
        pooled->inFreeList_ = false;
        if (!tearingDown) pooled->scene().destroy(pooled->gameObject());
    };
    // Only the contents go. The Pool entries stay in place, so ids, the template map and the
    // cached lookup remain valid.
    for (Pool& pool : pools) {
        for (size_t i = 0; i < pool.freeObjects.size(); ++i) end(pool.freeObjects[i]);
        for (PooledObject* pooled : pool.usedObjets) end(pooled);
        pool.totalObjectsCount = 0;
        pool.freeObjects.clear();
        pool.usedObjets.clear();
    }
}

// Writes one entry per pool, in pool order. A pool with no path, or whose path does not load,
// still gets an entry with an empty template, which AwakeInstance reports and skips.
void PoolsManager::SaveCurrentToPreloading() {
    preloadPrefabs.clear();
    for (const Pool& pool : pools) {
        PreloadPrefab preload;
        const std::string& path = pool.prefabPath;
        std::string error;
        if (!path.empty())
            if (auto asset = scene().assets().tryLoad<engine::Template>(path, error))
                preload.prefab = engine::AssetRef<engine::Template>(asset, path);
        preload.preloadCount = pool.totalObjectsCount;
        preloadPrefabs.push_back(std::move(preload));
    }
}

// Only the configuration is visited; the pools themselves are rebuilt from the preload list in
// AwakeInstance.
void PoolsManager::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "poolsContainer", poolsContainer);
    engine::visit(v, "preloadPrefabs", preloadPrefabs);
}

void PoolsManager::onDestroy() {
    Clear();
}

PoolsManager::~PoolsManager() {
    // Copies that outlive the manager no longer belong to a pool.
    for (Pool& pool : pools) {
        // After onDestroy the lists are already empty and these loops do nothing. Otherwise each
        // copy is detached but not destroyed.
        for (size_t i = 0; i < pool.freeObjects.size(); ++i) {
            pool.freeObjects[i]->RemoveFromPool();
            pool.freeObjects[i]->owner_.reset();
        }
        for (PooledObject* pooled : pool.usedObjets) {
            pooled->RemoveFromPool();
            pooled->owner_.reset();
        }
    }
}

}  // namespace toolkit
