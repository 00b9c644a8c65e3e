#include "toolkit/core/pooled_object.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scratch_stack.h"
#include "toolkit/core/pools_manager.h"

namespace toolkit {
namespace {

// Scratch rather than state, shared by every scene: each use takes a list of its own nesting
// depth and empties it; the lists are kept for their capacity.
engine::ScratchStack<PooledObject::Listener>& listenerLists() {
    static engine::ScratchStack<PooledObject::Listener> lists;
    return lists;
}

void addListenersOf(const engine::GameObject& object, std::vector<PooledObject::Listener>& out) {
    for (const auto& c : object.components())
        if (!c->isDestroyed())
            if (auto* listener = dynamic_cast<PooledObjectListener*>(c.get()))
                out.push_back({listener, c->handle()});
}

// Those of `object` and its descendants that are active in the hierarchy, in hierarchy order.
void addActiveListenersBelow(const engine::GameObject& object,
                             std::vector<PooledObject::Listener>& out) {
    if (!object.activeInHierarchy()) return;
    addListenersOf(object, out);
    for (size_t i = 0; i < object.childCount(); ++i) addActiveListenersBelow(object.child(i), out);
}

}  // namespace

// The listeners on the object itself, whatever its state, then those on its descendants that
// are active in the hierarchy. Taking and releasing happen often, so the object's own listeners
// are kept and looked for again only when its components changed (handles never repeat).
void PooledObject::collectListeners(std::vector<Listener>& out) {
    const engine::GameObject& object = gameObject();
    const auto components = object.components();
    bool same = components.size() == seenComponents_.size();
    for (size_t i = 0; same && i < components.size(); ++i)
        same = components[i]->handle() == seenComponents_[i] && !components[i]->isDestroyed();
    if (!same) {
        seenComponents_.clear();
        ownListeners_.clear();
        for (const auto& c : components) seenComponents_.push_back(c->handle());
        addListenersOf(object, ownListeners_);
    }
    out.insert(out.end(), ownListeners_.begin(), ownListeners_.end());
    for (size_t i = 0; i < object.childCount(); ++i) addActiveListenersBelow(object.child(i), out);
}

PooledObject::~PooledObject() {
    if (PoolsManager* manager = owner_.get()) manager->forget(*this);
}

// A listener may destroy another one (or its object) at once: each is told only while alive.
void PooledObject::notifyListeners(void (PooledObjectListener::*notice)()) {
    engine::ScratchStack<Listener>::Lease listeners(listenerLists());
    collectListeners(listeners.list());
    for (const Listener& l : listeners.list())
        if (engine::handles::resolve(l.handle)) (l.listener->*notice)();
}

void PooledObject::Use() {
    used = true;
    notifyListeners(&PooledObjectListener::OnReset);
}

void PooledObject::Release() {
    used = false;
    notifyListeners(&PooledObjectListener::OnRelease);
}

void PooledObject::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "poolId", poolId, engine::kFieldRuntime);
    engine::visit(v, "used", used, engine::kFieldRuntime);
}

void PooledObject::onDestroy() {
    if (poolId == -1 || scene().isTearingDown()) return;
    engine::log::warning("Pooled object " + gameObject().name() +
                             "destroyed whereas not ready. You should not destroy a pooled , but "
                             "use the PoolsManager",
                         &gameObject());
}

}  // namespace toolkit
