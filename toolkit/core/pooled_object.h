#pragma once
// Pool membership of a scene object. A template takes part in pooling by carrying a
// PooledObject on its root; every copy made from it carries one too.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace toolkit {

class PoolsManager;

// Components that react when their object is taken from or given back to its pool.
class PooledObjectListener {
public:
    virtual ~PooledObjectListener() = default;
    // The object has just been given back to its pool.
    virtual void OnRelease() = 0;
    // The object has just been taken from its pool (or created for it) and is about to be used.
    virtual void OnReset() = 0;
};

class PooledObject : public engine::Component {
public:
    ~PooledObject() override;

    // Key of the owning pool; -1 when no pool owns this object (the template itself, an
    // object not made by a pool, or one whose pool was cleared).
    int poolId = -1;
    // True while handed out, false while waiting in its pool.
    bool used = true;

    int PoolId() const { return poolId; }
    bool Used() const { return used; }
    void AddToPool(int id) { poolId = id; }
    void RemoveFromPool() { poolId = -1; }

    // Marks the object handed out and calls OnReset on its listeners: those on the object
    // itself, and those on descendants that are active in the hierarchy.
    void Use();
    // Marks the object free and calls OnRelease on the same listeners.
    void Release();

    void visitFields(engine::FieldVisitor& v) override;
    void onDestroy() override;

    // A listener and the handle of the component it is, which says whether it is still alive.
    struct Listener {
        PooledObjectListener* listener = nullptr;
        engine::Handle handle;
    };

private:
    friend class PoolsManager;
    // The listeners on this object, found again only when its components change.
    void collectListeners(std::vector<Listener>& out);
    void notifyListeners(void (PooledObjectListener::*notice)());

    std::vector<engine::Handle> seenComponents_;
    std::vector<Listener> ownListeners_;
    engine::Ref<PoolsManager> owner_;  // the manager whose pool lists this copy
    int ownerPool_ = -1;               // the key of that pool
    int usedSlot_ = -1;                // index in the pool's handed-out list, -1 when not in it
    bool inFreeList_ = false;          // waiting in the pool's free list
};

}  // namespace toolkit
