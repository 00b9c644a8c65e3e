#pragma once
// A node of the scene: name, active flag, layer, transform, ordered children and components.
#include <concepts>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine_object.h"
#include "engine/core/object_fields.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

class GameObject final : public EngineObject {
public:
    ~GameObject() override;
    std::string debugName() const override { return name_; }

    Scene& scene() const { return *scene_; }
    const std::string& name() const { return name_; }
    void setName(std::string_view name) { name_ = name; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    int layer() const { return layer_; }
    void setLayer(int layer);
    // Destroy was asked for; the object goes at the end of the frame.
    bool isPendingDestroy() const { return pendingDestroy_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    GameObject& child(size_t index) const { return *children_[index]; }
    GameObject* findChild(std::string_view name) const;
    // Path of names from the root, for messages: "Root/Section/Tile".
    std::string path() const;

    // Its own fields as one record, for loading, saving and copying (the id stays empty:
    // ids belong to files).
    ObjectFields fields() const;
    void setFields(const ObjectFields& fields);

    std::span<const std::unique_ptr<Component>> components() const { return components_; }

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        static_cast<Component&>(*component).phases_ = phasesOf<T>();
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }
    // A component made elsewhere keeps the phases it was made with, or takes those of T when
    // it is exactly a T.
    template <class T>
    requires std::derived_from<T, Component> T& addComponent(std::unique_ptr<T> component) {
        if (typeid(*component) == typeid(T))
            static_cast<Component&>(*component).phases_ = phasesOf<T>();
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }

    // The first component of type T (a class or an interface) on this object.
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_) {
            if (c->isDestroyed()) continue;
            if (T* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    void getComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (!c->isDestroyed())
                if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    // On this object or its nearest ancestor that has one.
    template <class T>
    T* getComponentInParent(bool includeInactive = false) const {
        for (const GameObject* o = this; o; o = o->parent_) {
            if (!includeInactive && !o->activeInHierarchy_) continue;
            if (T* t = o->getComponent<T>()) return t;
        }
        return nullptr;
    }
    // On this object and its descendants, in hierarchy order (depth first, children in order).
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        getComponents(out);
        for (const auto& child : children_) child->getComponentsInChildren(out, includeInactive);
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        getComponentsInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (const auto& child : children_)
            if (T* t = child->template getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

private:
    friend class Scene;
    friend class Transform;
    GameObject(Scene& scene, std::string_view name);
    void attach(std::unique_ptr<Component> component);

    Scene* scene_;
    std::string name_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool pendingDestroy_ = false;
    bool destroying_ = false;
    int layer_ = 0;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_;
};

template <class T>
T* Component::getComponent() const {
    return owner_->getComponent<T>();
}

}  // namespace engine
