#pragma once
// Copies of templates and objects. Every reference that pointed inside the original points at
// the copy's counterpart; references outside it stay as they were.
#include "engine/math/types.h"

namespace engine {

class GameObject;
class Scene;
class Template;
class Transform;

struct CloneResult {
    GameObject* root;
    bool active;  // the original's own active flag, to give the copy when it may wake
};

// The copy's root is left inactive so the caller can place it before its components wake.
CloneResult cloneInactive(Scene& scene, const GameObject& source, GameObject* parent);

GameObject& instantiate(const Template& source, Scene& scene, Transform* parent = nullptr);
GameObject& instantiate(const Template& source, Scene& scene, Transform* parent, Vec3 worldPosition,
                        Quat worldRotation);
GameObject& instantiate(const GameObject& source, Transform* parent = nullptr);

}  // namespace engine
