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
engine::ScratchStack<PooledObjectListener*>& listenerLists() {
    static engine::ScratchStack<PooledObjectListener*> lists;
    return lists;
}

engine::ScratchStack<engine::Handle>& listenerHandles() {
    static engine::ScratchStack<engine::Handle> lists;
    return lists;
}

}  // namespace

// The listeners on the object itself, whatever its state, then those on its descendants that
// are active in the hierarchy. Taking and releasing happen often, so the object's own listeners
// are kept and looked for again only when its components changed (handles never repeat).
void PooledObject::collectListeners(std::vector<PooledObjectListener*>& out) {
    const engine::GameObject& object = gameObject();
    const auto components = object.components();
    bool same = components.size() == seenComponents_.size();
    for (size_t i = 0; same && i < components.size(); ++i)
        same = components[i]->handle() == seenComponents_[i] && !components[i]->isDestroyed();
    if (!same) {
        seenComponents_.clear();
        ownListeners_.clear();
        for (const auto& c : components) seenComponents_.push_back(c->handle());
        object.getComponents(ownListeners_);
    }
    out.insert(out.end(), ownListeners_.begin(), ownListeners_.end());
    for (size_t i = 0; i < object.childCount(); ++i) object.child(i).getComponentsInChildren(out);
}

PooledObject::~PooledObject() {
    if (PoolsManager* manager = owner_.get()) manager->forget(*this);
}

// A listener may destroy another one (or its object) at once: each is told only while alive.
void PooledObject::notifyListeners(void (PooledObjectListener::*notice)()) {
    engine::ScratchStack<PooledObjectListener*>::Lease listeners(listenerLists());
    engine::ScratchStack<engine::Handle>::Lease handles(listenerHandles());
    collectListeners(listeners.list());
    for (PooledObjectListener* listener : listeners.list())
        handles.list().push_back(dynamic_cast<engine::Component&>(*listener).handle());
    for (size_t i = 0; i < listeners.list().size(); ++i)
        if (engine::handles::resolve(handles.list()[i])) (listeners.list()[i]->*notice)();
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
