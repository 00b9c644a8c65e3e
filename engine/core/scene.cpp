/*
 * Owns the tree of game objects, decides when component callbacks run and drives each frame.
 * Attaching or activating a component puts it in per-phase lists that dispatch walks; deactivating
 * leaves a null hole there, and compaction closes the holes at the end of the frame. Callbacks may
 * create, disable or destroy anything, so the code sets its flags before calling out, keeps
 * handles instead of pointers and resolves them again afterwards. Deferred destruction is queued
 * and carried out late in the frame.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <atomic>

#include "engine/core/assets.h"
#include "engine/core/game_object.h"

namespace engine {
namespace {

// The cast is unchecked, so the handle must have been taken from a GameObject; a null result means
// the object is gone.
GameObject* objectOf(Handle h) {
    return static_cast<GameObject*>(handles::resolve(h));
}
Component* componentOf(Handle h) {
    return static_cast<Component*>(handles::resolve(h));
}

}  // namespace

Scene::Scene(Assets* assets) : assets_(assets), routines_(time_) {
    for (SlotList& p : phases_) p.items.reserve(4096);
    starts_.reserve(1024);
    pendingObjects_.reserve(1024);
    pendingComponents_.reserve(256);
    scratch_.reserve(4, 1024);
}

// Routines stop before any object goes. Roots go from the back, and the loop looks at the list
// afresh each time, so a root added by a callback is destroyed too.
Scene::~Scene() {
    tearingDown_ = true;
    routines_.stopAll();
    while (!roots_.empty()) destroyObjectNow(*roots_.back());
}

// Without assets from the constructor, the scene makes its own on first use and keeps them.
Assets& Scene::assets() const {
    if (assets_) return *assets_;
    if (!ownAssets_) ownAssets_ = std::make_unique<Assets>(defaultContentDir());
    return *ownAssets_;
}

GameObject& Scene::createObject(std::string_view name, GameObject* parent) {
    std::unique_ptr<GameObject> object(new GameObject(*this, name));
    GameObject& ref = *object;
    ref.parent_ = parent;
    ref.activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    (parent ? parent->children_ : roots_).push_back(std::move(object));
    ++objectCount_;
    return ref;
}

// Depth-first in hierarchy order: children are pushed in reverse so that the first is popped
// first. With roots A (child C) and B, the visit order is A, C, B. Inactive objects are found as
// well.
GameObject* Scene::find(std::string_view name) const {
    std::vector<const GameObject*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        if (o->name() == name) return const_cast<GameObject*>(o);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
            stack.push_back(it->get());
    }
    return nullptr;
}

void Scene::addSystem(SceneSystem& system) {
    if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end())
        systems_.push_back(&system);
}

void Scene::removeSystem(SceneSystem& system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), &system), systems_.end());
}

size_t Scene::newLocalIndex() {
    // Process-wide numbering of the kinds of scene state, so each scene finds its own by index.
    static std::atomic<size_t> count{0};
    return count++;
}

// Grows the list on demand; a slot nobody has filled yet holds an empty pointer.
std::shared_ptr<void>& Scene::localSlot(size_t index) {
    if (index >= locals_.size()) locals_.resize(index + 1);
    return locals_[index];
}

// One entry per type: setting a type again replaces its pointer.
void Scene::setServicePtr(std::type_index type, void* service) {
    for (auto& entry : services_) {
        if (entry.first == type) {
            entry.second = service;
            return;
        }
    }
    services_.emplace_back(type, service);
}

void* Scene::servicePtr(std::type_index type) const {
    for (const auto& entry : services_)
        if (entry.first == type) return entry.second;
    return nullptr;
}

// ---- components and activation

void Scene::attachComponent(GameObject& object, std::unique_ptr<Component> component) {
    // The reference outlives the move below, since only ownership changes hands.
    Component& c = *component;
    c.owner_ = &object;
    object.components_.push_back(std::move(component));
    // Only where its destruction will find it: not on an object already going.
    if (!c.setWhileLive_ && !object.destroying_) joinSet(c);
    if (object.activeInHierarchy_ && !object.destroying_) activateComponent(c);
}

// Runs onCreate once, at the first activation and even for a disabled component, then goes live if
// the component is enabled and its object active.
void Scene::activateComponent(Component& c) {
    if (c.destroyed_ || c.owner_->destroying_) return;
    const Handle h = c.handle();
    if (!c.created_) {
        c.created_ = true;
        c.onCreate();
        // onCreate may have destroyed the component, so c must not be touched before its handle
        // resolves.
        if (!handles::resolve(h) || c.destroyed_) return;
    }
    // Tested after onCreate, which may have disabled the component, deactivated its object or
    // already led to it going live.
    if (c.enabled_ && !c.live_ && c.owner_->activeInHierarchy_) {
        c.live_ = true;
        addToFrameLists(c);
        c.onEnable();
    }
}

// The flag drops before onDisable runs, so a nested call returns at once and onDisable is not
// repeated.
void Scene::deactivateComponent(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    removeFromFrameLists(c);
    c.onDisable();
}

void Scene::addToFrameLists(Component& c) {
    for (int p = 0; p < kPhaseCount; ++p) {
        // Bit p of phases_ asks for phase p; a slot of 0 or more means the component is already
        // listed there.
        if (c.phaseSlot_[p] >= 0 || !(c.phases_ & (1u << p))) continue;
        c.phaseSlot_[p] = int(phases_[p].items.size());
        phases_[p].items.push_back(&c);
    }
    // Once started, a component that is enabled again does not queue for a second onStart.
    if (!c.started_ && c.startSlot_ < 0) {
        c.startSlot_ = int(starts_.size());
        starts_.push_back(&c);
    }
    if (c.setWhileLive_) joinSet(c);
}

// Entries are nulled, not erased: a dispatch may be walking the list, and other components
// remember their positions. If B leaves A, B, C, the list reads A, null, C and C keeps slot 2
// until compaction.
void Scene::removeFromFrameLists(Component& c) {
    for (int p = 0; p < kPhaseCount; ++p) {
        if (c.phaseSlot_[p] < 0) continue;
        phases_[p].items[size_t(c.phaseSlot_[p])] = nullptr;
        phases_[p].holes = true;
        c.phaseSlot_[p] = -1;
    }
    if (c.startSlot_ >= 0) {
        starts_[size_t(c.startSlot_)] = nullptr;
        c.startSlot_ = -1;
    }
    // Components without setWhileLive_ stay in their set while inactive and leave it on
    // destruction.
    if (c.setWhileLive_ || c.destroyed_) leaveSet(c);
}

void Scene::joinSet(Component& c) {
    // A negative set_ means no set; a setSlot_ of 0 or more means already joined.
    if (c.set_ < 0 || c.setSlot_ >= 0) return;
    const size_t kind = size_t(c.set_);
    if (kind >= setLists_.size()) setLists_.resize(kind + 1);
    if (!setLists_[kind]) {
        setLists_[kind] = std::make_unique<SlotList>();
        setLists_[kind]->items.reserve(1024);
    }
    c.setSlot_ = int(setLists_[kind]->items.size());
    setLists_[kind]->items.push_back(&c);
}

void Scene::leaveSet(Component& c) {
    if (c.setSlot_ < 0) return;
    SlotList& list = *setLists_[size_t(c.set_)];
    list.items[size_t(c.setSlot_)] = nullptr;
    list.holes = true;
    c.setSlot_ = -1;
}

void Scene::setComponentEnabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled) return;
    c.enabled_ = enabled;
    // Under an inactive object just the flag changes; activateComponent reads it when the object
    // becomes active.
    if (c.destroyed_ || !c.owner_->activeInHierarchy_) return;
    if (enabled) {
        activateComponent(c);
    } else {
        // Routines are not stopped here, unlike when the whole object is deactivated.
        deactivateComponent(c);
    }
}

void Scene::setActive(GameObject& object, bool active) {
    if (object.activeSelf_ == active) return;
    object.activeSelf_ = active;
    if (!object.destroying_) refreshActivation(object);
}

// Lists objects parent first. Recursion stops where the effective state stays the same, for
// example at a child that is itself switched off.
void Scene::collectChanged(GameObject& object, bool parentActive, std::vector<Handle>& changed) {
    const bool now = parentActive && object.activeSelf_;
    if (now == object.activeInHierarchy_) return;  // then no descendant changes either
    object.activeInHierarchy_ = now;
    changed.push_back(object.handle());
    for (auto& child : object.children_) collectChanged(*child, now, changed);
}

void Scene::refreshActivation(GameObject& top) {
    const bool parentActive = !top.parent_ || top.parent_->activeInHierarchy_;
    const bool target = parentActive && top.activeSelf_;
    ScratchStack<Handle>::Lease lease(scratch_);
    std::vector<Handle>& changed = lease.list();
    // Every flag is set before any callback runs, so callbacks see a settled hierarchy.
    collectChanged(top, parentActive, changed);
    // Callbacks may destroy objects further down the list, so each handle is resolved when its
    // turn comes.
    for (size_t i = 0; i < changed.size(); ++i) {
        const Handle h = changed[i];
        GameObject* o = objectOf(h);
        if (!o || o->destroying_) continue;
        // By index with the size read anew, because a callback may add components to this object.
        for (size_t k = 0; k < o->components_.size(); ++k) {
            if (o->activeInHierarchy_ != target) break;  // a callback toggled it back
            Component& c = *o->components_[k];
            if (target) {
                activateComponent(c);
            } else {
                // Routines stop before onDisable runs, and also for components that were disabled
                // already.
                routines_.stopOwnedBy(c.handle());
                deactivateComponent(c);
            }
            if (!handles::resolve(h)) break;
        }
    }
}

// Hands ownership to the caller; null means the object was not in its parent's list or among the
// roots.
std::unique_ptr<GameObject> Scene::detach(GameObject& object) {
    auto& list = object.parent_ ? object.parent_->children_ : roots_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &object) {
            std::unique_ptr<GameObject> owned = std::move(*it);
            list.erase(it);
            return owned;
        }
    }
    return nullptr;
}

void Scene::reparent(GameObject& child, GameObject* newParent) {
    std::unique_ptr<GameObject> owned = detach(child);
    if (!owned) return;
    child.parent_ = newParent;
    (newParent ? newParent->children_ : roots_).push_back(std::move(owned));
    // If the new parent gives the child the same effective state, nothing is collected and no
    // callback runs.
    if (!child.destroying_) refreshActivation(child);
}

// ---- destruction

void Scene::markPendingDestroy(GameObject& object) {
    object.pendingDestroy_ = true;
    for (auto& child : object.children_) markPendingDestroy(*child);
}

// Marks the whole subtree but queues just its top, so destroying a child of a queued parent adds
// nothing. A child queued before its parent is simply gone by the time the parent's turn comes.
void Scene::destroy(GameObject& object) {
    if (object.pendingDestroy_ || object.destroying_) return;
    markPendingDestroy(object);
    pendingObjects_.push_back(object.handle());
}

void Scene::destroy(Component& component) {
    // destroyed_ is set at the actual destruction, so a component can be queued twice; the later
    // entry then finds it gone or already destroyed.
    if (component.destroyed_) return;
    pendingComponents_.push_back(component.handle());
}

void Scene::destroyImmediate(GameObject& object) {
    destroyObjectNow(object);
}
void Scene::destroyImmediate(Component& component) {
    destroyComponentNow(component);
}

void Scene::destroyPending() {
    // Callbacks may queue more while this runs. The inner loops pick up additions to the list they
    // are walking; a component queued while objects are being destroyed takes another round.
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        for (size_t i = 0; i < pendingComponents_.size(); ++i)
            if (Component* c = componentOf(pendingComponents_[i])) destroyComponentNow(*c);
        pendingComponents_.clear();
        for (size_t i = 0; i < pendingObjects_.size(); ++i)
            if (GameObject* o = objectOf(pendingObjects_[i])) destroyObjectNow(*o);
        pendingObjects_.clear();
    }
}

void Scene::destroyObjectNow(GameObject& object) {
    // destroySubtree sets this flag before any callback, so destroying the object again from its
    // own onDisable or onDestroy does nothing.
    if (object.destroying_) return;
    destroySubtree(object);
    // The object stays in the tree until its callbacks are done; freeing it then frees the
    // descendants it owns.
    std::unique_ptr<GameObject> owned = detach(object);
    owned.reset();
}

// Disables, then destroys, the components of the object and its descendants, each pass in
// hierarchy order. The objects themselves stay until the caller lets go of them.
void Scene::destroySubtree(GameObject& object) {
    ScratchStack<Handle>::Lease lease(scratch_);
    std::vector<Handle>& subtree = lease.list();
    {
        // Nothing runs during the walk, so every handle on it resolves.
        ScratchStack<Handle>::Lease walk(scratch_);
        std::vector<Handle>& stack = walk.list();
        stack.push_back(object.handle());
        while (!stack.empty()) {
            GameObject* o = objectOf(stack.back());
            stack.pop_back();
            // Set on the whole subtree before the first callback, so no component attached to
            // these objects from then on is activated.
            o->destroying_ = true;
            o->pendingDestroy_ = true;
            subtree.push_back(o->handle());
            for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
                stack.push_back((*it)->handle());
        }
    }
    for (size_t i = 0; i < subtree.size(); ++i) {
        GameObject* o = objectOf(subtree[i]);
        if (!o) continue;
        const bool wasActive = o->activeInHierarchy_;
        o->activeInHierarchy_ = false;
        // Components of an inactive object were disabled when it became inactive.
        if (!wasActive) continue;
        for (size_t k = 0; k < o->components_.size(); ++k) {
            Component& c = *o->components_[k];
            routines_.stopOwnedBy(c.handle());
            deactivateComponent(c);
        }
    }
    // A second pass, so every onDisable in the subtree comes before the onDestroy calls made here.
    for (size_t i = 0; i < subtree.size(); ++i) {
        GameObject* o = objectOf(subtree[i]);
        if (!o) continue;
        for (size_t k = 0; k < o->components_.size(); ++k) {
            Component& c = *o->components_[k];
            if (c.destroyed_) continue;
            c.destroyed_ = true;
            routines_.stopOwnedBy(c.handle());
            removeFromFrameLists(c);
            // A component whose object was never active had no onCreate and gets no onDestroy
            // either.
            if (c.created_) c.onDestroy();
        }
    }
    objectCount_ -= subtree.size();
}

void Scene::destroyComponentNow(Component& component) {
    if (component.destroyed_) return;
    routines_.stopOwnedBy(component.handle());
    deactivateComponent(component);
    component.destroyed_ = true;
    // Called again now that destroyed_ is set: this time a component that stays in its set while
    // inactive leaves it too.
    removeFromFrameLists(component);
    if (component.created_) component.onDestroy();
    GameObject& owner = *component.owner_;
    if (owner.destroying_) return;  // the object goes soon and takes its components along
    auto& list = owner.components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &component) {
            list.erase(it);
            return;
        }
    }
}

// ---- the frame

void Scene::runStarts() {
    // The size is read each time, so components queued by an onStart are started in the same run.
    // The slot is cleared before the call, so a component that disables itself in onStart does not
    // write to the list through a stale position.
    for (size_t i = 0; i < starts_.size(); ++i) {
        Component* c = starts_[i];
        if (!c) continue;
        starts_[i] = nullptr;
        c->startSlot_ = -1;
        c->started_ = true;
        c->onStart();
    }
    starts_.clear();
}

void Scene::dispatch(Phase phase) {
    SlotList& list = phases_[phase];
    // Fixed at the start: components appended during the walk wait for the next dispatch. Those
    // removed during it show up as null and are skipped.
    const size_t count = list.items.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list.items[i];
        if (!c || !c->started_) continue;  // joined during this frame: waits for its onStart
        switch (phase) {
            case kPhaseFixedUpdate:
                c->fixedUpdate();
                break;
            case kPhaseUpdate:
                c->update();
                break;
            case kPhaseLateUpdate:
                c->lateUpdate();
                break;
            default:
                break;
        }
    }
}

// Closes the holes in place and keeps the order, writing each new position back through slotOf. A,
// null, C becomes A, C, and C's slot goes from 2 to 1.
template <class SlotOf>
void Scene::compact(SlotList& list, SlotOf slotOf) {
    if (!list.holes) return;
    size_t j = 0;
    for (Component* c : list.items) {
        if (!c) continue;
        slotOf(*c) = int(j);
        list.items[j++] = c;
    }
    list.items.resize(j);
    list.holes = false;
}

void Scene::compactFrameLists() {
    for (int p = 0; p < kPhaseCount; ++p)
        compact(phases_[p], [p](Component& c) -> int& { return c.phaseSlot_[p]; });
    for (const auto& list : setLists_)
        if (list) compact(*list, [](Component& c) -> int& { return c.setSlot_; });
}

void Scene::frame(float unscaledDelta) {
    // A negative delta counts as 0 and a long stall is cut to the maximum, for unscaled time as
    // well.
    const float delta = std::clamp(unscaledDelta, 0.0f, time_.maximumDeltaTime);
    ++time_.frameCount;
    time_.unscaledDeltaTime = delta;
    time_.unscaledTime += delta;
    const float frameDelta = delta * time_.timeScale;
    time_.deltaTime = frameDelta;
    time_.time += frameDelta;

    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->beginFrame(*this);
    runStarts();

    const float step = time_.fixedDeltaTime;
    if (step > 0) {
        // Scaled time is collected, so a time scale of 0 adds no fixed steps. With a step of 0.02,
        // a frame of 0.05 takes two steps and carries about 0.01 into the next frame.
        fixedAccumulator_ += frameDelta;
        int steps = 0;
        // Float sums of frame times often fall a hair short of a whole step (72 Hz frames
        // against 0.02 s steps): the tolerance lets the frame that reaches a step take it.
        while (fixedAccumulator_ + 1e-6f >= step) {
            // Reached when another step is due after the allowed number. With a limit of 3, a step
            // of 0.02 and 0.1 collected, three steps run and the remaining 0.04 is dropped.
            if (steps == time_.maxPhysicsStepsPerFrame) {
                fixedAccumulator_ = 0;  // too far behind: drop the rest
                break;
            }
            // The tolerance can let a step begin slightly early; the floor keeps that from leaving
            // a negative remainder.
            fixedAccumulator_ = std::max(0.0f, fixedAccumulator_ - step);
            ++steps;
            time_.fixedTime += step;
            time_.inFixedStep = true;
            // Code in the step reads the step length as deltaTime; the frame's own value is
            // restored afterwards.
            time_.deltaTime = step;
            dispatch(kPhaseFixedUpdate);
            for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->physicsStep(*this, step);
            time_.inFixedStep = false;
            time_.deltaTime = frameDelta;
            // Components that joined during this step get their onStart before the next step or
            // update.
            runStarts();
        }
    }

    runStarts();
    dispatch(kPhaseUpdate);
    routines_.resumeAfterUpdate();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->animate(*this);
    dispatch(kPhaseLateUpdate);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->render(*this);
    routines_.resumeAtEndOfFrame();
    // An object queued for destruction in update still gets lateUpdate in this frame, but is gone
    // when endFrame runs.
    destroyPending();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->endFrame(*this);
    // Last, when none of this frame's dispatches is still walking the lists by index.
    compactFrameLists();
}

}  // namespace engine
