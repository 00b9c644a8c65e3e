#pragma once
// Behaviour attached to a game object. The scene calls the lifecycle in this order:
//   onCreate      once, when the object is first active in the hierarchy
//   onEnable      each time the component becomes enabled and its object active
//   onStart       once, before the component's first frame or physics step
//   fixedUpdate   every physics step
//   update        every frame
//   lateUpdate    after all frame updates
//   onDisable     each time it stops being enabled and active
//   onDestroy     once, when it or its object is destroyed (if onCreate ran)
// The scene dispatches only the phases a component's type overrides. They are read from the
// type when it is known as the component is made (addComponent<T>, a registered type, or a
// copy of one); a component of unknown type gets every phase.
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/component_set.h"
#include "engine/core/engine_object.h"

namespace engine {

class FieldVisitor;
class GameObject;
class Routine;
class Scene;
class Transform;
struct RoutineId;
struct Time;

enum Phase : int { kPhaseFixedUpdate = 0, kPhaseUpdate = 1, kPhaseLateUpdate = 2, kPhaseCount = 3 };
constexpr unsigned kAllPhases = (1u << kPhaseCount) - 1;

class Component : public EngineObject {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;
    const Time& time() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and its object active in the hierarchy: it receives its phases.
    bool isActiveAndEnabled() const { return live_; }
    bool isDestroyed() const { return destroyed_; }

    // The name this type was registered under, or its compiler name when unregistered.
    std::string_view typeName() const;
    std::string debugName() const override;

    // Declares the fields once for loading, saving, cloning and editing in the debug panel.
    virtual void visitFields(FieldVisitor&) {}
    // Named methods that events wired in data can call. Returns false for an unknown name.
    virtual bool invoke(std::string_view method);

    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    // Defined in game_object.h.
    template <class T>
    T* getComponent() const;

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

protected:
    // From the constructor of a kind of component the frame reaches without a walk (see
    // component_set.h): this component is in the scene's set of Kind. One kind per component.
    template <class Kind>
    void keepInSet(SetMembership membership = SetMembership::WhileLive) {
        set_ = int(componentSetIndex<Kind>());
        setWhileLive_ = membership == SetMembership::WhileLive;
    }

private:
    friend class Scene;
    friend class GameObject;
    friend class ComponentTypes;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool setWhileLive_ = true;
    int phaseSlot_[kPhaseCount] = {-1, -1, -1};
    int startSlot_ = -1;
    int set_ = -1;  // componentSetIndex of its kind, or none
    int setSlot_ = -1;
    unsigned phases_ = kAllPhases;  // the phases its type overrides, as far as known
};

// Whether `&T::name` is Component's own version: no class from Component down to T overrides
// it. An override T keeps private cannot be named from here, and so counts as an override.
template <class T>
concept InheritsFixedUpdate = requires {
    requires std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>;
};
template <class T>
concept InheritsUpdate = requires {
    requires std::is_same_v<decltype(&T::update), void (Component::*)()>;
};
template <class T>
concept InheritsLateUpdate = requires {
    requires std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>;
};

// The phases components of exactly type T take part in.
template <class T>
constexpr unsigned phasesOf() {
    return (InheritsFixedUpdate<T> ? 0u : 1u << kPhaseFixedUpdate) |
           (InheritsUpdate<T> ? 0u : 1u << kPhaseUpdate) |
           (InheritsLateUpdate<T> ? 0u : 1u << kPhaseLateUpdate);
}

}  // namespace engine
