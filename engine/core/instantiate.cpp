#include "engine/core/instantiate.h"

#include <algorithm>
#include <variant>

#include "engine/core/assets.h"
#include "engine/core/fields.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"

namespace engine {
namespace {

using CloneValue = std::variant<bool, int, float, double, const std::string*, Vec2, Vec3, Vec4,
                                Quat, Handle, const AssetRefBase*, size_t>;

// Writes a component's fields to memory in declaration order.
class CloneWriter final : public FieldVisitor {
public:
    explicit CloneWriter(std::vector<CloneValue>& out) : out_(out) {}
    unsigned skippedFlags() const override { return kFieldNoClone; }
    void field(std::string_view, bool& v) override { out_.emplace_back(v); }
    void field(std::string_view, int& v) override { out_.emplace_back(v); }
    void field(std::string_view, float& v) override { out_.emplace_back(v); }
    void field(std::string_view, double& v) override { out_.emplace_back(v); }
    void field(std::string_view, std::string& v) override { out_.emplace_back(&v); }
    void field(std::string_view, Vec2& v) override { out_.emplace_back(v); }
    void field(std::string_view, Vec3& v) override { out_.emplace_back(v); }
    void field(std::string_view, Vec4& v) override { out_.emplace_back(v); }
    void field(std::string_view, Quat& v) override { out_.emplace_back(v); }
    void enumField(std::string_view, int& v, std::span<const std::string_view>) override {
        out_.emplace_back(v);
    }
    void ref(std::string_view, RefBase& r, const RefKind&) override {
        out_.emplace_back(r.handle());
    }
    void asset(std::string_view, AssetRefBase& a) override {
        out_.emplace_back(static_cast<const AssetRefBase*>(&a));
    }
    bool beginRecord(std::string_view) override { return true; }
    void endRecord() override {}
    bool beginList(std::string_view, size_t& count) override {
        out_.emplace_back(count);
        return true;
    }
    void endList() override {}

private:
    std::vector<CloneValue>& out_;
};

using Remap = std::vector<std::pair<Handle, Handle>>;  // sorted by the original's handle

bool handleLess(const std::pair<Handle, Handle>& a, const std::pair<Handle, Handle>& b) {
    return a.first.index < b.first.index;
}

// Reads the same fields back into the copy, remapping references inside the original.
class CloneReader final : public FieldVisitor {
public:
    CloneReader(const std::vector<CloneValue>& in, const Remap& remap) : in_(in), remap_(remap) {}
    unsigned skippedFlags() const override { return kFieldNoClone; }
    void field(std::string_view, bool& v) override { v = next<bool>(); }
    void field(std::string_view, int& v) override { v = next<int>(); }
    void field(std::string_view, float& v) override { v = next<float>(); }
    void field(std::string_view, double& v) override { v = next<double>(); }
    void field(std::string_view, std::string& v) override { v = *next<const std::string*>(); }
    void field(std::string_view, Vec2& v) override { v = next<Vec2>(); }
    void field(std::string_view, Vec3& v) override { v = next<Vec3>(); }
    void field(std::string_view, Vec4& v) override { v = next<Vec4>(); }
    void field(std::string_view, Quat& v) override { v = next<Quat>(); }
    void enumField(std::string_view, int& v, std::span<const std::string_view>) override {
        v = next<int>();
    }
    void ref(std::string_view, RefBase& r, const RefKind&) override {
        const Handle original = next<Handle>();
        auto it = std::lower_bound(remap_.begin(), remap_.end(), std::pair{original, Handle{}},
                                   handleLess);
        r.setHandle(it != remap_.end() && it->first == original ? it->second : original);
    }
    void asset(std::string_view, AssetRefBase& a) override {
        a.assign(*next<const AssetRefBase*>());
    }
    bool beginRecord(std::string_view) override { return true; }
    void endRecord() override {}
    bool beginList(std::string_view, size_t& count) override {
        count = next<size_t>();
        return true;
    }
    void endList() override {}

private:
    template <class T>
    T next() {
        return std::get<T>(in_[pos_++]);
    }
    const std::vector<CloneValue>& in_;
    const Remap& remap_;
    size_t pos_ = 0;
};

struct CloneScratch {
    Remap remap;
    std::vector<std::pair<Component*, Component*>> components;
    std::vector<CloneValue> values;
};

GameObject& copyStructure(Scene& scene, const GameObject& source, GameObject* parent,
                          CloneScratch& scratch, bool isRoot) {
    // Below the copy's inactive root nothing wakes while the copy is being filled.
    GameObject& copy = scene.createObject(source.name(), parent);
    copy.setActive(isRoot ? false : source.activeSelf());
    copy.setLayer(source.layer());
    const Transform& from = source.transform();
    Transform& to = copy.transform();
    to.setLocalPosition(from.localPosition());
    to.setLocalRotation(from.localRotation());
    to.setLocalScale(from.localScale());
    scratch.remap.emplace_back(source.handle(), copy.handle());
    for (const auto& original : source.components()) {
        if (original->isDestroyed()) continue;
        std::unique_ptr<Component> c = componentTypes().createLike(*original);
        if (!c) {
            log::error(
                "Cannot copy a component of unregistered type " + std::string(original->typeName()),
                &source);
            continue;
        }
        c->setEnabled(original->enabled());
        Component& added = copy.addComponent(std::move(c));
        scratch.components.emplace_back(original.get(), &added);
        scratch.remap.emplace_back(original->handle(), added.handle());
    }
    for (size_t i = 0; i < source.childCount(); ++i)
        copyStructure(scene, source.child(i), &copy, scratch, false);
    return copy;
}

CloneScratch& cloneScratch() {
    static CloneScratch scratch;
    return scratch;
}

}  // namespace

CloneResult cloneInactive(Scene& scene, const GameObject& source, GameObject* parent) {
    CloneScratch& scratch = cloneScratch();
    scratch.remap.clear();
    scratch.components.clear();
    GameObject& root = copyStructure(scene, source, parent, scratch, true);
    std::sort(scratch.remap.begin(), scratch.remap.end(), handleLess);
    for (auto& [original, copy] : scratch.components) {
        scratch.values.clear();
        CloneWriter writer(scratch.values);
        original->visitFields(writer);
        CloneReader reader(scratch.values, scratch.remap);
        copy->visitFields(reader);
    }
    return {&root, source.activeSelf()};
}

GameObject& instantiate(const Template& source, Scene& scene, Transform* parent) {
    const CloneResult clone =
        cloneInactive(scene, source.root(), parent ? &parent->gameObject() : nullptr);
    clone.root->setActive(clone.active);
    return *clone.root;
}

GameObject& instantiate(const Template& source, Scene& scene, Transform* parent, Vec3 worldPosition,
                        Quat worldRotation) {
    const CloneResult clone =
        cloneInactive(scene, source.root(), parent ? &parent->gameObject() : nullptr);
    clone.root->transform().setPositionAndRotation(worldPosition, worldRotation);
    clone.root->setActive(clone.active);
    return *clone.root;
}

GameObject& instantiate(const GameObject& source, Transform* parent) {
    Scene& scene = source.scene();
    const CloneResult clone =
        cloneInactive(scene, source, parent ? &parent->gameObject() : source.parent());
    clone.root->setActive(clone.active);
    return *clone.root;
}

}  // namespace engine
