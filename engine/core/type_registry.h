#pragma once
// Component types by name, for data files: {"type": "Walker", ...}.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/core/component.h"

namespace engine {

class ComponentTypes {
public:
    template <class T>
    void add(std::string_view name) {
        addFactory(name, typeid(T), [] {
            std::unique_ptr<Component> component(new T());
            component->phases_ = phasesOf<T>();
            return component;
        });
    }
    void addFactory(std::string_view name, std::type_index type,
                    std::function<std::unique_ptr<Component>()> factory);

    std::unique_ptr<Component> create(std::string_view name) const;
    // A new component of the same registered type, or null when its type is unregistered.
    std::unique_ptr<Component> createLike(const Component& component) const;
    bool has(std::string_view name) const;
    // The registered name of the component's type, or the compiler's name for it.
    std::string_view nameOf(const Component& component) const;

private:
    struct Entry {
        std::string name;
        std::function<std::unique_ptr<Component>()> factory;
    };
    std::unordered_map<std::string, std::type_index> byName_;
    std::unordered_map<std::type_index, Entry> byType_;
};

ComponentTypes& componentTypes();

}  // namespace engine
