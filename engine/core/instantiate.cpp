/*
 * Copies an object tree in two passes. copyStructure first builds matching objects and unfilled
 * components and notes which original each one stands for; cloneInactive then carries the field
 * values of each component pair through a buffer, written by CloneWriter and read back by
 * CloneReader in the same visiting order. References are translated in the second pass, when the
 * whole tree already has its counterparts. The buffer is shared between copies, so one copy must
 * finish before another starts. The instantiate functions place the inactive result and only then
 * restore its active flag.
 */
#include "engine/core/instantiate.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "engine/core/assets.h"
#include "engine/core/fields.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"

namespace engine {
namespace {

// Texts and assets are copied into the buffer rather than pointed at: a field may hand the
// visitors a temporary record (an adapter such as a curve's keys) that is gone by read-back.
struct StringSlot {
    // Position in CloneScratch::strings. An index stays valid when that vector grows and moves its
    // elements; a pointer would not.
    uint32_t index;
};
struct AssetSlot {
    uint32_t index;
};
using CloneValue = std::variant<bool, int, std::int64_t, float, double, StringSlot, Vec2, Vec3,
                                Vec4, Quat, Handle, AssetSlot, size_t>;

struct AssetCopy {
    // A share of the asset, so it stays alive between being written and being read back.
    std::shared_ptr<const void> asset;
    std::string path;
};

using Remap = std::vector<std::pair<Handle, Handle>>;  // sorted by the original's handle

// Kept between copies: the strings keep their capacity, so a warm copy allocates no text.
struct CloneScratch {
    Remap remap;
    std::vector<std::pair<Component*, Component*>> components;
    std::vector<CloneValue> values;
    std::vector<std::string> strings;
    std::vector<AssetCopy> assets;
    // Slots in use, not slots held: strings.size() can be larger, and entries from stringCount on
    // are leftovers of an earlier component.
    uint32_t stringCount = 0;
    uint32_t assetCount = 0;

    // Drops the asset shares so the idle buffer keeps no asset loaded, but leaves texts and paths
    // in place for their capacity. After a component with 3 strings, stringCount returns to 0
    // while strings.size() stays 3.
    void clearValues() {
        values.clear();
        for (uint32_t i = 0; i < assetCount; ++i) assets[i].asset.reset();
        stringCount = 0;
        assetCount = 0;
    }
    StringSlot keep(const std::string& s) {
        if (stringCount == strings.size()) strings.emplace_back();
        strings[stringCount] = s;
        return {stringCount++};
    }
    AssetSlot keep(const AssetRefBase& a) {
        if (assetCount == assets.size()) assets.emplace_back();
        assets[assetCount].asset = a.sharedAsset();
        assets[assetCount].path = a.path();
        return {assetCount++};
    }
};

// Writes a component's fields to memory in declaration order.
class CloneWriter final : public FieldVisitor {
public:
    explicit CloneWriter(CloneScratch& out) : out_(out) {}
    // Must match CloneReader's mask: a field skipped on one side only would put every later read
    // at the wrong place in the buffer.
    unsigned skippedFlags() const override { return kFieldNoClone; }
    void field(std::string_view, bool& v) override { out_.values.emplace_back(v); }
    void field(std::string_view, int& v) override { out_.values.emplace_back(v); }
    void field(std::string_view, std::int64_t& v) override { out_.values.emplace_back(v); }
    void field(std::string_view, float& v) override { out_.values.emplace_back(v); }
    void field(std::string_view, double& v) override { out_.values.emplace_back(v); }
    void field(std::string_view, std::string& v) override {
        out_.values.emplace_back(out_.keep(v));
    }
    void field(std::string_view, Vec2& v) override { out_.values.emplace_back(v); }
    void field(std::string_view, Vec3& v) override { out_.values.emplace_back(v); }
    void field(std::string_view, Vec4& v) override { out_.values.emplace_back(v); }
    void field(std::string_view, Quat& v) override { out_.values.emplace_back(v); }
    void enumField(std::string_view, int& v, std::span<const std::string_view>) override {
        out_.values.emplace_back(v);
    }
    // Stores the handle as it is, still the original's; the translation is left to CloneReader.
    void ref(std::string_view, RefBase& r, const RefKind&) override {
        out_.values.emplace_back(r.handle());
    }
    void asset(std::string_view, AssetRefBase& a) override {
        out_.values.emplace_back(out_.keep(a));
    }
    // Records leave no mark in the buffer: their members simply follow one another.
    bool beginRecord(std::string_view) override { return true; }
    void endRecord() override {}
    // The count goes in ahead of the elements, so the reader can give the list's length before its
    // first element is read.
    bool beginList(std::string_view, size_t& count) override {
        out_.values.emplace_back(count);
        return true;
    }
    void endList() override {}
    // Stored as a count followed by one slot per name, so two names take three values.
    void memberNames(std::vector<std::string>& names) override {
        out_.values.emplace_back(names.size());
        for (const std::string& name : names) out_.values.emplace_back(out_.keep(name));
    }
    void chooseKind(std::string_view, size_t& index, std::span<const ValueKind>) override {
        out_.values.emplace_back(index);
    }

private:
    CloneScratch& out_;
};

// Compares the index alone and ignores the generation. That is enough to find a candidate;
// CloneReader::ref then compares the whole handle.
bool handleLess(const std::pair<Handle, Handle>& a, const std::pair<Handle, Handle>& b) {
    return a.first.index < b.first.index;
}

// Reads the same fields back into the copy, remapping references inside the original.
class CloneReader final : public FieldVisitor {
public:
    explicit CloneReader(const CloneScratch& in) : in_(in) {}
    unsigned skippedFlags() const override { return kFieldNoClone; }
    void field(std::string_view, bool& v) override { v = next<bool>(); }
    void field(std::string_view, int& v) override { v = next<int>(); }
    void field(std::string_view, std::int64_t& v) override { v = next<std::int64_t>(); }
    void field(std::string_view, float& v) override { v = next<float>(); }
    void field(std::string_view, double& v) override { v = next<double>(); }
    void field(std::string_view, std::string& v) override {
        v = in_.strings[next<StringSlot>().index];
    }
    void field(std::string_view, Vec2& v) override { v = next<Vec2>(); }
    void field(std::string_view, Vec3& v) override { v = next<Vec3>(); }
    void field(std::string_view, Vec4& v) override { v = next<Vec4>(); }
    void field(std::string_view, Quat& v) override { v = next<Quat>(); }
    void enumField(std::string_view, int& v, std::span<const std::string_view>) override {
        v = next<int>();
    }
    // Looks the handle up among the copied originals. If the remap holds 7 to 12, a reference to 7
    // becomes 12, while a reference to 9, outside the tree, stays 9. The full comparison also
    // leaves alone a handle with a matching index but another generation, and the null handle.
    void ref(std::string_view, RefBase& r, const RefKind&) override {
        const Handle original = next<Handle>();
        const Remap& remap = in_.remap;
        auto it =
            std::lower_bound(remap.begin(), remap.end(), std::pair{original, Handle{}}, handleLess);
        r.setHandle(it != remap.end() && it->first == original ? it->second : original);
    }
    void asset(std::string_view, AssetRefBase& a) override {
        const AssetCopy& copy = in_.assets[next<AssetSlot>().index];
        a.assignShared(copy.asset, copy.path);
    }
    bool beginRecord(std::string_view) override { return true; }
    void endRecord() override {}
    bool beginList(std::string_view, size_t& count) override {
        count = next<size_t>();
        return true;
    }
    void endList() override {}
    void memberNames(std::vector<std::string>& names) override {
        names.resize(next<size_t>());
        for (std::string& name : names) name = in_.strings[next<StringSlot>().index];
    }
    void chooseKind(std::string_view, size_t& index, std::span<const ValueKind>) override {
        index = next<size_t>();
    }

private:
    template <class T>
    T next() {
        // Advances one value per call. std::get throws std::bad_variant_access if the stored type
        // is not exactly T, so a visit that asks for another type than was written fails instead
        // of converting.
        return std::get<T>(in_.values[pos_++]);
    }
    const CloneScratch& in_;
    size_t pos_ = 0;
};

// Copies one object, its components and then its children, depth first. Component fields are not
// touched here, since a reference in them may lead to an object further on in the tree that has no
// counterpart yet.
GameObject& copyStructure(Scene& scene, const GameObject& source, GameObject* parent,
                          CloneScratch& scratch, bool isRoot) {
    // Below the copy's inactive root nothing wakes while the copy is being filled.
    GameObject& copy = scene.createObject({}, parent);
    ObjectFields own = source.fields();
    // Only the root's flag is overridden; objects below it keep their own flags.
    if (isRoot) own.active = false;
    copy.setFields(own);
    scratch.remap.emplace_back(source.handle(), copy.handle());
    for (const auto& original : source.components()) {
        // A component skipped here or below gets no remap entry, so a reference to it inside the
        // copy keeps the original's handle.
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
    // Scratch rather than state: every copy empties it first; it is kept for its capacity.
    static CloneScratch scratch;
    return scratch;
}

}  // namespace

CloneResult cloneInactive(Scene& scene, const GameObject& source, GameObject* parent) {
    CloneScratch& scratch = cloneScratch();
    scratch.remap.clear();
    scratch.components.clear();
    GameObject& root = copyStructure(scene, source, parent, scratch, true);
    // CloneReader::ref searches by halves, so the sort has to come after the last pair is added
    // and before the first component is read.
    std::sort(scratch.remap.begin(), scratch.remap.end(), handleLess);
    for (auto& [original, copy] : scratch.components) {
        CloneWriter writer(scratch);
        original->visitFields(writer);
        CloneReader reader(scratch);
        copy->visitFields(reader);
        // Emptied after each component, because the next reader starts again at position 0 and the
        // buffer then holds one component's values at a time.
        scratch.clearValues();
    }
    return {&root, source.activeSelf()};
}

GameObject& instantiate(const Template& source, Scene& scene, Transform* parent) {
    const CloneResult clone =
        cloneInactive(scene, source.root(), parent ? &parent->gameObject() : nullptr);
    // Activated last, when all fields and references are in place.
    clone.root->setActive(clone.active);
    return *clone.root;
}

GameObject& instantiate(const Template& source, Scene& scene, Transform* parent, Vec3 worldPosition,
                        Quat worldRotation) {
    const CloneResult clone =
        cloneInactive(scene, source.root(), parent ? &parent->gameObject() : nullptr);
    // Placed while still inactive, so components that wake on activation find the object at its
    // final position.
    clone.root->transform().setPositionAndRotation(worldPosition, worldRotation);
    clone.root->setActive(clone.active);
    return *clone.root;
}

// Without a parent argument the copy becomes a sibling of the source, in the source's own scene.
GameObject& instantiate(const GameObject& source, Transform* parent) {
    Scene& scene = source.scene();
    const CloneResult clone =
        cloneInactive(scene, source, parent ? &parent->gameObject() : source.parent());
    clone.root->setActive(clone.active);
    return *clone.root;
}

}  // namespace engine
