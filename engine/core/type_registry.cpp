/*
 * Creates components by name or by example, going from name to type and from type to a factory.
 */
#include "engine/core/type_registry.h"

namespace engine {

// Registering again replaces: a type given a second name still answers to both, but nameOf reports
// the later one and both use the later factory.
void ComponentTypes::addFactory(std::string_view name, std::type_index type,
                                std::function<std::unique_ptr<Component>()> factory) {
    byName_.insert_or_assign(std::string(name), type);
    byType_.insert_or_assign(type, Entry{std::string(name), std::move(factory)});
}

std::unique_ptr<Component> ComponentTypes::create(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    if (it == byName_.end()) return nullptr;
    return byType_.at(it->second).factory();
}

std::unique_ptr<Component> ComponentTypes::createLike(const Component& component) const {
    auto it = byType_.find(typeid(component));
    return it == byType_.end() ? nullptr : it->second.factory();
}

bool ComponentTypes::has(std::string_view name) const {
    return byName_.count(std::string(name)) != 0;
}

// The view of a registered name points into the entry, so registering that type again can
// invalidate it.
std::string_view ComponentTypes::nameOf(const Component& component) const {
    auto it = byType_.find(typeid(component));
    if (it != byType_.end()) return it->second.name;
    return typeid(component).name();
}

ComponentTypes& componentTypes() {
    // Process-wide on purpose: component types are registered once for the whole program.
    static ComponentTypes types;
    return types;
}

}  // namespace engine
