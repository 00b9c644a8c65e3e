#pragma once
// The scene: every game object, the lifecycle dispatch and the frame.
//
// One frame, in order:
//   1. clocks advance (the frame time is capped, then scaled)
//   2. systems' beginFrame (input is read here)
//   3. onStart of components enabled since the last frame
//   4. physics steps, zero or more from the accumulated game time (capped): each runs every
//      fixedUpdate, then the systems' physicsStep (the physics world steps and delivers its
//      contact and trigger callbacks)
//   5. onStart of components enabled during the physics steps
//   6. every update
//   7. routines whose waits ended (next frame, seconds, conditions, finished children)
//   8. systems' animate (animators play: they see what update and those routines set, and
//      lateUpdate sees their pose)
//   9. every lateUpdate
//  10. systems' render
//  11. routines waiting for the end of the frame
//  12. destruction asked for during the frame, then the systems' endFrame
// Within a phase components run in the order they were enabled. Components enabled during a
// phase join it from the next frame; objects destroyed during a frame stay until step 12.
#include <memory>
#include <span>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/scene_system.h"
#include "engine/core/scratch_stack.h"
#include "engine/core/time.h"

namespace engine {

class Assets;
class GameObject;

class Scene {
public:
    explicit Scene(Assets* assets = nullptr);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    GameObject& createObject(std::string_view name, GameObject* parent = nullptr);
    // Destruction at the end of the frame; the object and its components stay usable until then.
    void destroy(GameObject& object);
    void destroy(Component& component);
    // Destruction now, for tools and tests.
    void destroyImmediate(GameObject& object);
    void destroyImmediate(Component& component);

    // Runs one frame of `unscaledDelta` seconds of real time.
    void frame(float unscaledDelta);

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    RoutineScheduler& routines() { return routines_; }
    // The assets given at construction (not owned), else the content folder's own, which the
    // scene owns: made on first use and kept as long as the scene.
    Assets& assets() const;

    size_t rootCount() const { return roots_.size(); }
    GameObject& root(size_t index) const { return *roots_[index]; }
    GameObject* find(std::string_view name) const;

    // Every component of type T in the scene, in hierarchy order. They need game_object.h
    // where they are used (not here: the roots are reached through rootOf).
    template <class T>
    void findAll(std::vector<T*>& out, bool includeInactive = false) const {
        for (const auto& r : roots_) rootOf<T>(*r).getComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* findFirst(bool includeInactive = false) const {
        for (const auto& r : roots_)
            if (T* t = rootOf<T>(*r).template getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    // The components of a kind that keeps a set (see component_set.h), without a walk.
    template <class Kind>
    ComponentSet<Kind> componentSet() const {
        const size_t index = componentSetIndex<Kind>();
        return ComponentSet<Kind>(index < setLists_.size() ? setLists_[index].get() : nullptr);
    }

    void addSystem(SceneSystem& system);
    void removeSystem(SceneSystem& system);

    // Engine and platform services reached by type (input, physics world, renderer, audio
    // mixer, vibrator, preference store, ...), not owned: whoever builds the scene installs
    // them. Those that must always answer have an accessor with a default the scene owns
    // (assets(), engine::vibrator(scene), engine::preferences(scene)).
    template <class T>
    void setService(T* service) {
        setServicePtr(typeid(T), service);
    }
    template <class T>
    T* service() const {
        return static_cast<T*>(servicePtr(typeid(T)));
    }

    // State that engine and toolkit parts keep for each scene (its enabled cameras, its
    // singletons, its default services): one T per scene, made on first use, owned by the scene
    // and kept until its objects are gone. Storage behind those parts' own lookups, not a
    // lookup of game code.
    template <class T>
    T& local() {
        std::shared_ptr<void>& state = localSlot(localIndex<T>());
        if (!state) state = std::make_shared<T>();
        return *static_cast<T*>(state.get());
    }
    // The scene's T, or null before it was first asked for.
    template <class T>
    T* findLocal() const {
        const size_t index = localIndex<T>();
        return index < locals_.size() ? static_cast<T*>(locals_[index].get()) : nullptr;
    }

    size_t objectCount() const { return objectCount_; }
    bool isTearingDown() const { return tearingDown_; }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    void attachComponent(GameObject& object, std::unique_ptr<Component> component);
    void setActive(GameObject& object, bool active);
    void setComponentEnabled(Component& component, bool enabled);
    void reparent(GameObject& child, GameObject* newParent);
    void refreshActivation(GameObject& top);
    void collectChanged(GameObject& object, bool parentActive, std::vector<Handle>& changed);
    void activateComponent(Component& c);
    void deactivateComponent(Component& c);
    void addToFrameLists(Component& c);
    void removeFromFrameLists(Component& c);
    void joinSet(Component& c);
    void leaveSet(Component& c);
    void runStarts();
    void dispatch(Phase phase);
    template <class SlotOf>
    static void compact(SlotList& list, SlotOf slotOf);
    void compactFrameLists();
    void destroyPending();
    void destroyObjectNow(GameObject& object);
    void destroySubtree(GameObject& object);
    void destroyComponentNow(Component& component);
    void markPendingDestroy(GameObject& object);
    std::unique_ptr<GameObject> detach(GameObject& object);
    // A root as a type that depends on T, so that GameObject needs to be complete only where
    // findAll and findFirst are instantiated.
    template <class T, class Object = GameObject>
    static const Object& rootOf(const GameObject& root) {
        return root;
    }
    template <class T>
    static size_t localIndex() {
        static const size_t index = newLocalIndex();
        return index;
    }
    static size_t newLocalIndex();
    std::shared_ptr<void>& localSlot(size_t index);
    void setServicePtr(std::type_index type, void* service);
    void* servicePtr(std::type_index type) const;

    Assets* assets_;
    mutable std::unique_ptr<Assets> ownAssets_;  // when none was given
    Time time_;
    float fixedAccumulator_ = 0;
    RoutineScheduler routines_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    SlotList phases_[kPhaseCount];
    std::vector<std::unique_ptr<SlotList>> setLists_;  // by componentSetIndex; kept where they are
    std::vector<Component*> starts_;
    std::vector<Handle> pendingObjects_;
    std::vector<Handle> pendingComponents_;
    std::vector<SceneSystem*> systems_;
    std::vector<std::pair<std::type_index, void*>> services_;
    ScratchStack<Handle> scratch_;  // one list per nesting depth of activation cascades
    std::vector<std::shared_ptr<void>> locals_;  // by localIndex<T>()
    size_t objectCount_ = 0;
    uint64_t placementChanges_ = 0;  // stamps the transforms' changes, see Transform::version
    bool tearingDown_ = false;
};

}  // namespace engine
