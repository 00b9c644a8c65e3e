/*
 * Turns an animation path into a target that can be read and written each frame without another
 * name lookup. Binding walks down the child objects, then tries the transform, a component's
 * declared field or material colour, and last a child's active flag. The resulting target pairs a
 * raw pointer with the handle of its owner, and reads and writes resolve that handle before
 * touching the pointer. Binding therefore has to succeed first, and the axis it returns is the one
 * to use for reading and for the channels written later.
 */
#include "engine/animation/animation_binding.h"

#include <cmath>
#include <cstdint>

#include "engine/animation/animation_clip.h"
#include "engine/core/game_object.h"
#include "engine/render/renderable.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace engine {
namespace {

// Position and colour letters share the indices 0 to 3: "b" is entry 6, and 6 % 4 gives 2, the
// same as "z". Anything else gives -1, which the callers also use for "no suffix".
int axisOf(std::string_view letter) {
    constexpr std::string_view kAxes[8] = {"x", "y", "z", "w", "r", "g", "b", "a"};
    for (int i = 0; i < 8; ++i)
        if (letter == kAxes[i]) return i % 4;
    return -1;
}

// Whether `p` is a local of a frame below `outer` (and above `inner`, the innermost one).
bool isStackLocal(const void* p, const void* inner, const void* outer) {
    // Compared as integers, because ordering pointers to unrelated objects is unspecified in C++.
    // The test relies on a stack that grows downwards, where inner frames have the lower
    // addresses.
    const auto at = reinterpret_cast<uintptr_t>(p);
    if (at > reinterpret_cast<uintptr_t>(inner) && at < reinterpret_cast<uintptr_t>(outer))
        return true;
#if defined(__SANITIZE_ADDRESS__)
    // Checking for use after return, the sanitizer moves locals to a stack of its own.
    void* fake = __asan_get_current_fake_stack();
    if (fake && __asan_addr_is_in_fake_stack(fake, const_cast<void*>(p), nullptr, nullptr))
        return true;
#endif
    return false;
}

// A declared field found by its dotted name through the component's field declarations.
struct FoundField {
    // True as soon as the name matches, even for a kind that cannot animate. That lets the caller
    // report "is a text, which does not animate" rather than a missing field.
    bool found = false;
    TargetKind kind = TargetKind::Float;
    void* pointer = nullptr;
    int size = 0;              // floats in it; 0: a kind that does not animate
    const char* what = "";     // its kind, for messages
    bool throughCopy = false;  // declared through a local copy: no pointer stays valid
};

// Passed to a component's visitFields, it compares each declared name with the path and keeps the
// first match. It borrows both the path and the stack address, so neither may go away before the
// finder does.
class FieldFinder final : public FieldVisitor {
public:
    // `stackTop` is the address of a local of the caller: anything between it and the
    // visitor's own locals is a temporary of the declaring code.
    FieldFinder(std::span<const std::string> path, const void* stackTop)
        : path_(path), stackTop_(stackTop) {}

    const FoundField& result() const { return result_; }

    void field(std::string_view name, bool& value) override {
        found(name, TargetKind::Bool, &value, 1, "a bool");
    }
    void field(std::string_view name, int& value) override {
        found(name, TargetKind::Int, &value, 1, "an int");
    }
    void field(std::string_view name, std::int64_t&) override {
        unsupported(name, "a 64-bit whole number");
    }
    void field(std::string_view name, float& value) override {
        found(name, TargetKind::Float, &value, 1, "a float");
    }
    void field(std::string_view name, double& value) override {
        found(name, TargetKind::Double, &value, 1, "a double");
    }
    void field(std::string_view name, std::string&) override { unsupported(name, "a text"); }
    // Vectors are recorded as a pointer to x plus a float count. Reads and writes later index from
    // that pointer, so the components must lie next to each other in memory.
    void field(std::string_view name, Vec2& value) override {
        found(name, TargetKind::Float, &value.x, 2, "a Vec2");
    }
    void field(std::string_view name, Vec3& value) override {
        found(name, TargetKind::Float, &value.x, 3, "a Vec3");
    }
    void field(std::string_view name, Vec4& value) override {
        found(name, TargetKind::Float, &value.x, 4, "a colour or Vec4");
    }
    void field(std::string_view name, Quat&) override { unsupported(name, "a rotation"); }
    void enumField(std::string_view name, int&, std::span<const std::string_view>) override {
        unsupported(name, "an enum");
    }
    void ref(std::string_view name, RefBase&, const RefKind&) override {
        unsupported(name, "a reference");
    }
    void asset(std::string_view name, AssetRefBase&) override { unsupported(name, "an asset"); }
    // Enters a record only when its name is the next part of the path and more parts follow. For
    // the path a.b, record "a" raises the depth to 1, and field "b" is then the leaf. A record
    // that is itself the leaf is noted as not animatable and skipped.
    bool beginRecord(std::string_view name) override {
        if (atLeaf(name)) unsupported(name, "a record");
        if (result_.found || depth_ + 1 >= path_.size() || name != path_[depth_]) return false;
        ++depth_;
        return true;
    }
    // Undoes the step of a beginRecord that returned true; one that returned false has not changed
    // the depth.
    void endRecord() override { --depth_; }
    // Lists are never entered, so a path cannot reach their elements.
    bool beginList(std::string_view name, size_t&) override {
        unsupported(name, "a list");
        return false;
    }
    void endList() override {}
    void memberNames(std::vector<std::string>&) override {}
    void chooseKind(std::string_view, size_t&, std::span<const ValueKind>) override {}

private:
    // The size test comes before back(), so an empty path matches nothing instead of reading a
    // missing element. Once a result exists, later fields of the same name are ignored.
    bool atLeaf(std::string_view name) const {
        return !result_.found && depth_ + 1 == path_.size() && name == path_.back();
    }
    void found(std::string_view name, TargetKind kind, void* pointer, int size, const char* what) {
        if (!atLeaf(name)) return;
        // Marks the innermost frame. A field whose address lies between this local and the one in
        // findField belongs to a temporary of the declaring code.
        const char marker = 0;
        result_ = {true, kind, pointer, size, what, isStackLocal(pointer, &marker, stackTop_)};
    }
    void unsupported(std::string_view name, const char* what) {
        if (atLeaf(name)) result_ = {true, TargetKind::Float, nullptr, 0, what, false};
    }

    std::span<const std::string> path_;
    const void* stackTop_;
    size_t depth_ = 0;
    FoundField result_;
};

FoundField findField(Component& component, std::span<const std::string> path) {
    // Must be a local of this function, outside the visitFields call, so that whatever that call
    // puts on the stack lies between the two markers.
    const char marker = 0;
    FieldFinder finder(path, &marker);
    component.visitFields(finder);
    return finder.result();
}

Component* findComponent(const GameObject& object, std::string_view type) {
    // Destroyed components can still be in the list and are passed over. With several of one type,
    // the first live one wins.
    for (const auto& c : object.components())
        if (!c->isDestroyed() && c->typeName() == type) return c.get();
    return nullptr;
}

// Picks the component a curve drives: the path's suffix, or the clip's per-component curve.
bool pickAxis(int size, int suffix, int component, const std::string& where, int& axis,
              std::string& error) {
    // Both arguments use -1 for "not given". A path ending in .y combined with a curve for
    // component 1 is refused even though the two agree.
    if (suffix >= 0 && component >= 0) {
        error = where + " names a component and has curves by component";
        return false;
    }
    axis = suffix >= 0 ? suffix : component;
    // A single value takes axis 0 when no component is named. Naming one is an error, even
    // component 0.
    if (size == 1) {
        if (axis < 0) {
            axis = 0;
            return true;
        }
        error = where + " is a single value: it has no components";
        return false;
    }
    // One curve cannot drive a whole vector, so a component has to be chosen here.
    if (axis < 0) {
        error = where + " has " + std::to_string(size) +
                " components: animate one (.x .y .z .w or .r .g .b .a) or give curves by component";
        return false;
    }
    // Catches letters that are valid names but too far along: .z on a Vec2 is axis 2, and 2 >= 2
    // fails.
    if (axis >= size) {
        error = where + " has only " + std::to_string(size) + " components";
        return false;
    }
    return true;
}

// Needs at least one field name, since front() is read before any check. The target points at the
// Transform itself rather than at a float, so that reads and writes go through its getters and
// setters.
bool bindTransform(GameObject& object, const AnimationPath& path, int component,
                   AnimationTarget& target, int& axis, std::string& error) {
    const std::string where = "'transform." + path.field.front() + "' of '" + object.path() + "'";
    const std::string& name = path.field.front();
    if (name == "localPosition") {
        target.kind = TargetKind::LocalPosition;
    } else if (name == "localScale") {
        target.kind = TargetKind::LocalScale;
    } else if (name == "localEulerAngles") {
        target.kind = TargetKind::LocalEulerAngles;
    } else {
        error = "a transform animates localPosition, localScale or localEulerAngles, not '" + name +
                "'";
        return false;
    }
    int suffix = -1;
    // The suffix is assigned inside the condition, and only when there are exactly two names:
    // localPosition.y gives 1. A .w passes here as 3 and is turned down by pickAxis.
    if (path.field.size() > 2 || (path.field.size() == 2 && (suffix = axisOf(path.field[1])) < 0)) {
        error = "'" + path.text + "': a transform's vector has only components x, y and z";
        return false;
    }
    target.owner = object.handle();
    target.pointer = &object.transform();
    return pickAxis(3, suffix, component, where, axis, error);
}

// "color" (the main colour) or "material.<colour property>" of a renderer's own material.
bool bindMaterialColor(Renderable& renderer, const AnimationPath& path, int component,
                       AnimationTarget& target, int& axis, std::string& error) {
    // Fails in two ways that bindField tells apart: names that fit no colour return false with the
    // error left empty, while a bad component choice fills the error in.
    const auto& f = path.field;
    // Counts the names that make up the colour; one more may follow as its component. In
    // material.p.g two are used, and "g" gives axis 1.
    size_t used = 0;
    if (f[0] == "color") {
        used = 1;
    } else if (f[0] == "material" && f.size() >= 2) {
        used = 2;
    } else {
        return false;
    }
    if (f.size() > used + 1) return false;
    const int suffix = f.size() > used ? axisOf(f[used]) : -1;
    if (f.size() > used && suffix < 0) return false;
    // Comes after the name checks, so a path that is no colour does not cause a copy.
    const std::shared_ptr<Material>& material = renderer.material();  // its own copy, made now
    target.kind = TargetKind::MaterialColor;
    target.owner = renderer.handle();
    target.pointer = &renderer;
    target.property = used == 1 ? std::string(material->mainColorName()) : f[1];
    return pickAxis(4, suffix, component, "'" + path.text + "'", axis, error);
}

bool bindField(Component& c, const AnimationPath& path, int component, AnimationTarget& target,
               int& axis, std::string& error) {
    const std::string owner = "'" + path.target + "' on '" + c.gameObject().path() + "'";
    std::span<const std::string> name = path.field;
    // The full name is tried first, so a record member really called "y" wins over the y axis of a
    // vector. For offset.y, the search looks for a field y inside a record offset, then for a
    // field offset with suffix 1.
    FoundField field = findField(c, name);
    int suffix = -1;
    if (!field.found && name.size() >= 2 && (suffix = axisOf(name.back())) >= 0) {
        name = name.first(name.size() - 1);
        field = findField(c, name);
    }
    std::string fieldName;
    for (const std::string& part : name) fieldName += (fieldName.empty() ? "" : ".") + part;
    if (!field.found) {
        // Tried only once no declared field matched, so a field a renderer declares as "color"
        // takes precedence over its material's colour.
        if (auto* renderer = dynamic_cast<Renderable*>(&c))
            if (bindMaterialColor(*renderer, path, component, target, axis, error)) return true;
        // A message from the colour attempt is more exact than the general one below, so it is
        // kept.
        if (!error.empty()) return false;
        error = owner + " declares no field '" + fieldName + "'";
        return false;
    }
    const std::string where = "field '" + fieldName + "' of " + owner;
    if (field.size == 0) {
        error = where + " is " + field.what + ", which does not animate";
        return false;
    }
    // The address belonged to a local that is gone by now; storing it would make later reads and
    // writes touch dead stack memory.
    if (field.throughCopy) {
        error = where + " is declared through a copy, so it cannot be animated";
        return false;
    }
    target.kind = field.kind;
    target.owner = c.handle();
    target.pointer = field.pointer;
    return pickAxis(field.size, suffix, component, where, axis, error);
}

}  // namespace

bool bindAnimationTarget(GameObject& root, const AnimationPath& path, int component,
                         AnimationTarget& target, int& axis, std::string& error) {
    // The outputs are cleared up front because the same target may be bound again, and because
    // bindField takes a non-empty error as a sign that the colour attempt failed with a reason.
    target = {};
    axis = 0;
    error.clear();
    GameObject* object = &root;
    for (const std::string& name : path.objects) {
        GameObject* child = object->findChild(name);
        if (!child) {
            error = "no object '" + name + "' below '" + object->path() + "'";
            return false;
        }
        object = child;
    }
    // The order settles name clashes: "transform" comes first, then a component type, and a
    // child's name is considered only when neither fits.
    if (path.target == "transform")
        return bindTransform(*object, path, component, target, axis, error);
    if (Component* c = findComponent(*object, path.target))
        return bindField(*c, path, component, target, axis, error);
    // Here the target part of the path names a child object, not a component: Door.active switches
    // the child "Door".
    if (path.field.size() == 1 && path.field[0] == "active") {
        GameObject* child = object->findChild(path.target);
        if (!child) {
            error = "no object '" + path.target + "' below '" + object->path() + "'";
            return false;
        }
        if (component >= 0) {
            error = "'" + path.text + "' is a single value: it has no components";
            return false;
        }
        target.kind = TargetKind::Active;
        target.owner = child->handle();
        target.pointer = child;
        return true;
    }
    error = "no component '" + path.target + "' on '" + object->path() + "'";
    return false;
}

// Returns 0 when the owner is gone. The axis is not checked, so it must be the one binding
// returned; kinds with a single value ignore it.
float readAnimationTarget(const AnimationTarget& target, int axis) {
    if (!handles::resolve(target.owner)) return 0;
    switch (target.kind) {
        case TargetKind::Float:
            return static_cast<const float*>(target.pointer)[axis];
        case TargetKind::Double:
            return float(*static_cast<const double*>(target.pointer));
        case TargetKind::Int:
            return float(*static_cast<const int*>(target.pointer));
        case TargetKind::Bool:
            return *static_cast<const bool*>(target.pointer) ? 1.0f : 0.0f;
        case TargetKind::Active:
            return static_cast<const GameObject*>(target.pointer)->activeSelf() ? 1.0f : 0.0f;
        case TargetKind::LocalPosition:
            return static_cast<const Transform*>(target.pointer)->localPosition()[axis];
        case TargetKind::LocalScale:
            return static_cast<const Transform*>(target.pointer)->localScale()[axis];
        case TargetKind::LocalEulerAngles:
            return static_cast<const Transform*>(target.pointer)->localEulerAngles()[axis];
        // The target holds the renderer and the property's name, not the material, so the material
        // is asked for again on each access.
        case TargetKind::MaterialColor: {
            auto* renderer = static_cast<Renderable*>(target.pointer);
            return renderer->material()->getColor(target.property)[axis];
        }
    }
    return 0;
}

namespace {

// Axes without a channel keep their present value: (1, 2, 3) with 5 on axis 1 becomes (1, 5, 3).
Vec3 withChannels(Vec3 v, std::span<const AnimationChannel> channels) {
    for (const AnimationChannel& c : channels) v[c.axis] = c.value;
    return v;
}

// Gathers the channels into one vector and calls the setter once, and not at all when nothing
// changed.
template <Vec3 (Transform::*Get)() const, void (Transform::*Set)(Vec3)>
void writeVector(const AnimationTarget& target, std::span<const AnimationChannel> channels) {
    auto* t = static_cast<Transform*>(target.pointer);
    const Vec3 now = (t->*Get)();
    const Vec3 next = withChannels(now, channels);
    if (next != now) (t->*Set)(next);
}

}  // namespace

// The target is not const because Euler angles keep their last written state in it. The channels
// should hold every curve of this target, so that a vector or colour is set in one go.
void writeAnimationTarget(AnimationTarget& target, std::span<const AnimationChannel> channels) {
    if (channels.empty() || !handles::resolve(target.owner)) return;
    // Kinds with a single value use the first channel and ignore the rest.
    const float value = channels.front().value;
    switch (target.kind) {
        case TargetKind::Float:
            for (const AnimationChannel& c : channels)
                static_cast<float*>(target.pointer)[c.axis] = c.value;
            break;
        case TargetKind::Double:
            *static_cast<double*>(target.pointer) = value;
            break;
        // Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives
        // -3. A plain cast would turn 2.9 into 2.
        case TargetKind::Int:
            *static_cast<int*>(target.pointer) = int(std::lround(value));
            break;
        // A curve running between 0 and 1 flips the flag at 0.5, and exactly 0.5 counts as true.
        case TargetKind::Bool:
            *static_cast<bool*>(target.pointer) = value >= 0.5f;
            break;
        case TargetKind::Active:
            static_cast<GameObject*>(target.pointer)->setActive(value >= 0.5f);
            break;
        case TargetKind::LocalPosition:
            writeVector<&Transform::localPosition, &Transform::setLocalPosition>(target, channels);
            break;
        case TargetKind::LocalScale:
            writeVector<&Transform::localScale, &Transform::setLocalScale>(target, channels);
            break;
        case TargetKind::LocalEulerAngles: {
            // Angles read back from a rotation may differ from the ones written (180° turns),
            // so the last written ones stand while nobody else turned the transform.
            auto* t = static_cast<Transform*>(target.pointer);
            const Quat rotation = t->localRotation();
            // A written (0, 180, 0) may read back as (180, 0, 180), the same rotation. Moving y
            // alone to 190 from there would give a quite different pose, so the remembered angles
            // are the base while the rotation is unchanged.
            const bool ours = rotation == target.lastRotation;
            const Vec3 now = ours ? target.lastEuler : t->localEulerAngles();
            const Vec3 next = withChannels(now, channels);
            // Skipped only when the rotation is still ours. After someone else's turn the angles
            // are written even if equal, which renews the remembered pair.
            if (ours && next == now) break;
            t->setLocalEulerAngles(next);
            target.lastEuler = next;
            // Read back after the set rather than computed here, so the exact comparison above
            // matches what the transform really stores.
            target.lastRotation = t->localRotation();
            break;
        }
        case TargetKind::MaterialColor: {
            const std::shared_ptr<Material>& material =
                static_cast<Renderable*>(target.pointer)->material();
            const Color now = material->getColor(target.property);
            Color next = now;
            for (const AnimationChannel& c : channels) next[c.axis] = c.value;
            // An unchanged colour is not set again; channels the curves leave out, such as alpha,
            // keep the material's present value.
            if (next != now) material->setColor(target.property, next);
            break;
        }
    }
}

}  // namespace engine
