#pragma once
// Scene singletons: a component type of which each scene holds one instance, reached from
// anywhere as T::Instance(scene).
//
//     class PoolsManager : public toolkit::UniqueInstance<PoolsManager> {
//     protected:
//         void AwakeInstance() override { ... creation-time set-up ... }
//     };
//
// The first instance created in a scene registers itself there. A later one in the same scene
// logs a warning naming the type and leaves the registration alone, but still runs its
// AwakeInstance (it is not destroyed). Scenes alive at once each have their own.
#include <string>
#include <typeinfo>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace toolkit {

namespace detail {
// "ns::Type" for a C++ type.
std::string fullTypeName(const std::type_info& type);
// Logs "There is more than one instance of type " followed by the full name of the type.
void warnDuplicateInstance(const std::type_info& type, const engine::EngineObject* context);
}  // namespace detail

template <class T>
class UniqueInstance : public engine::Component {
public:
    // The instance registered in `scene`, or null before one was created there and once it has
    // been destroyed (a destroyed instance is never handed out).
    static T* Instance(const engine::Scene& scene) {
        const Slot* slot = scene.findLocal<Slot>();
        T* registered = slot ? slot->instance.get() : nullptr;
        return registered && !registered->isDestroyed() ? registered : nullptr;
    }

protected:
    // Creation-time set-up of the singleton; override this instead of onCreate.
    virtual void AwakeInstance() {}

    void onCreate() final {
        T* self = static_cast<T*>(this);
        T* registered = Instance(scene());
        if (registered && registered != self) {
            detail::warnDuplicateInstance(typeid(T), this);
        } else {
            scene().template local<Slot>().instance = engine::Ref<T>(self);
        }
        AwakeInstance();
    }

private:
    struct Slot {
        engine::Ref<T> instance;
    };
};

}  // namespace toolkit
