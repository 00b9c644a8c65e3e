#pragma once
// Scene singletons: a component type of which the scene holds one instance, reached from
// anywhere as T::Instance().
//
//     class PoolsManager : public toolkit::UniqueInstance<PoolsManager> {
//     protected:
//         void AwakeInstance() override { ... creation-time set-up ... }
//     };
//
// The first instance created registers itself. A later one logs a warning naming the type and
// leaves the registration alone, but still runs its AwakeInstance (it is not destroyed).
#include <string>
#include <typeinfo>

#include "engine/core/component.h"
#include "engine/core/ref.h"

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
    // The registered instance, or null before any was created and once it has been destroyed
    // (a destroyed instance is never handed out).
    static T* Instance() {
        T* registered = instance.get();
        return registered && !registered->isDestroyed() ? registered : nullptr;
    }

protected:
    // Creation-time set-up of the singleton; override this instead of onCreate.
    virtual void AwakeInstance() {}

    void onCreate() final {
        T* self = static_cast<T*>(this);
        if (Instance() && Instance() != self) {
            detail::warnDuplicateInstance(typeid(T), this);
        } else {
            instance = engine::Ref<T>(self);
        }
        AwakeInstance();
    }

private:
    static inline engine::Ref<T> instance;
};

}  // namespace toolkit
