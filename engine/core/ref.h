/*
 * Keeps a handle instead of a pointer and resolves it at each access, so a dead target reads as
 * null rather than dangling. RefBase works untyped on EngineObject; Ref<T> adds the typed pointer,
 * and its casts also allow a T that does not derive from EngineObject.
 */
#pragma once
// Ref<T>: a reference to a game object or component that reads as empty once its target died.
#include <type_traits>

#include "engine/core/engine_object.h"

namespace engine {

class RefBase {
public:
    RefBase() = default;
    explicit RefBase(Handle h) : handle_(h) {}

    Handle handle() const { return handle_; }
    void setHandle(Handle h) { handle_ = h; }
    EngineObject* target() const { return handles::resolve(handle_); }
    explicit operator bool() const { return target() != nullptr; }
    void reset() { handle_ = {}; }

private:
    Handle handle_;
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : RefBase(target ? toEngineObject(target)->handle() : Handle{}) {}
    Ref(T& target) : Ref(&target) {}

    T* get() const {
        EngineObject* o = target();
        if (!o) return nullptr;
        if constexpr (std::is_base_of_v<EngineObject, T>) {
            // Unchecked: a handle given through setHandle must belong to a T.
            return static_cast<T*>(o);
        } else {
            // Gives null when the living target is not a T.
            return dynamic_cast<T*>(o);
        }
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Compares handles without resolving them, whereas the pointer comparison below resolves, so a
    // dead reference equals nullptr.
    friend bool operator==(const Ref& a, const Ref& b) { return a.handle() == b.handle(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    static const EngineObject* toEngineObject(const T* t) {
        if constexpr (std::is_base_of_v<EngineObject, T>) {
            return t;
        } else {
            return dynamic_cast<const EngineObject*>(t);
        }
    }
};

}  // namespace engine
