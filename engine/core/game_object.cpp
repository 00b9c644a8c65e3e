/*
 * Stores plain values itself but passes activation and new components to its scene. `fields` and
 * `setFields` mirror each other, so a record taken from one object can be applied to another.
 */
#include "engine/core/game_object.h"

#include "engine/core/scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string_view name)
    : scene_(&scene), name_(name), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setActive(bool active) {
    scene_->setActive(*this, active);
}

void GameObject::setLayer(int layer) {
    // Keeps the layer within 0 to 31: -1 becomes 0 and 40 becomes 31.
    layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
}

void GameObject::attach(std::unique_ptr<Component> component) {
    scene_->attachComponent(*this, std::move(component));
}

GameObject* GameObject::findChild(std::string_view name) const {
    // Direct children only; among equal names the first in order wins.
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

ObjectFields GameObject::fields() const {
    ObjectFields f;
    f.name = name_;
    f.active = activeSelf_;
    f.layer = layer_;
    f.position = transform_.localPosition();
    f.rotation = transform_.localRotation();
    f.scale = transform_.localScale();
    return f;
}

void GameObject::setFields(const ObjectFields& f) {
    name_ = f.name;
    setLayer(f.layer);
    transform_.setLocalPosition(f.position);
    transform_.setLocalRotation(f.rotation);
    transform_.setLocalScale(f.scale);
    // Comes last so that activation finds the name, layer and transform already set.
    setActive(f.active);
}

std::string GameObject::path() const {
    if (!parent_) return name_;
    return parent_->path() + "/" + name_;
}

}  // namespace engine
