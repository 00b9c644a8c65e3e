#pragma once
// Lookups that fill a component reference only while it is still empty. None of them logs:
// the caller decides what a missing component means.
#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace toolkit {

struct ComponentsUtils {
    // The T on the parent's own object, or null.
    template <class T>
    static T* GetRequiredComponent(const engine::Component& parent) {
        return parent.gameObject().getComponent<T>();
    }

    // True at once when `componentToFind` refers to a live object; otherwise it is replaced by
    // the T on the parent's own object and the result tells whether one was found.
    template <class T>
    static bool GetRequiredComponent(const engine::Component& parent,
                                     engine::Ref<T>& componentToFind) {
        if (isLive(componentToFind.get())) return true;
        componentToFind = engine::Ref<T>(GetRequiredComponent<T>(parent));
        return static_cast<bool>(componentToFind);
    }

    // True at once when `componentToFind` was ever set (a destroyed target counts as set);
    // otherwise it is replaced by the first T on the parent's object or its active descendants.
    template <class T>
    static bool GetRequiredComponentInChildren(const engine::Component& parent,
                                               engine::Ref<T>& componentToFind) {
        if (componentToFind.handle()) return true;
        componentToFind = engine::Ref<T>(parent.gameObject().getComponentInChildren<T>());
        return static_cast<bool>(componentToFind);
    }

    // As GetRequiredComponentInChildren, searching the parent's object and its ancestors.
    template <class T>
    static bool GetRequiredComponentInParent(const engine::Component& parent,
                                             engine::Ref<T>& componentToFind) {
        if (componentToFind.handle()) return true;
        componentToFind = engine::Ref<T>(parent.gameObject().getComponentInParent<T>());
        return static_cast<bool>(componentToFind);
    }

private:
    template <class T>
    static bool isLive(const T* target) {
        if (!target) return false;
        if constexpr (std::is_base_of_v<engine::Component, T>) {
            return !target->isDestroyed();
        } else if constexpr (std::is_same_v<T, engine::GameObject>) {
            return !target->isPendingDestroy();
        } else {
            return true;
        }
    }
};

}  // namespace toolkit
