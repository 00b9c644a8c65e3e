#pragma once
// What a clip's curves write to, found once by name below an animated object and then written
// by pointer. A target is one field, or one vector that several channels share (a transform's
// position, a renderer's material colour); a channel is one float of it.
#include <span>
#include <string>

#include "engine/core/handle.h"
#include "engine/math/types.h"

namespace engine {

class GameObject;
struct AnimationPath;

enum class TargetKind : unsigned char {
    Float,
    Double,
    Int,
    Bool,
    Active,
    LocalPosition,
    LocalScale,
    LocalEulerAngles,
    MaterialColor,
};

struct AnimationTarget {
    TargetKind kind = TargetKind::Float;
    Handle owner;  // the component or object holding it: nothing is written once it is gone
    void* pointer = nullptr;  // the field, Transform, GameObject or Renderable
    std::string property;     // the material colour's name
    Vec3 lastEuler{0.0f};     // the angles last written, kept while the rotation stays as written
    Quat lastRotation{0, 0, 0, 0};

    bool sameAs(const AnimationTarget& o) const {
        return kind == o.kind && pointer == o.pointer && property == o.property;
    }
};

// One animated float: component `axis` of a target (0 for a single value). `rest` is the
// value found when it was bound, which states that do not animate it return it to.
struct AnimationChannel {
    int target = 0;
    int axis = 0;
    float rest = 0;
    float value = 0;
    bool discrete = false;
};

// Bools, ints and active flags step from key to key; the rest interpolate.
inline bool isDiscrete(TargetKind kind) {
    return kind == TargetKind::Int || kind == TargetKind::Bool || kind == TargetKind::Active;
}

// Resolves `path` below `root`; `component` >= 0 picks a vector component the path leaves
// open. Sets the target and the component (0 for a single value). False, with a message naming
// the object, component and field that were looked for, when nothing fits.
bool bindAnimationTarget(GameObject& root, const AnimationPath& path, int component,
                         AnimationTarget& target, int& axis, std::string& error);

// The target's current value of one component; 0 when it is gone.
float readAnimationTarget(const AnimationTarget& target, int axis);

// Writes the values of the channels of one target (changed values only).
void writeAnimationTarget(AnimationTarget& target, std::span<const AnimationChannel> channels);

}  // namespace engine
