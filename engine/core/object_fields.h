#pragma once
// A game object's own fields as one record, as data files name them:
//   "name", "id", "active", "layer" (by name or number), and the transform's local
//   "position", "rotation" and "scale".
// Loading, saving and copying an object all go through this record (GameObject::fields and
// setFields), so the object's fields are listed once.
#include <string>

#include "engine/math/types.h"

namespace engine {

class FieldVisitor;

struct ObjectFields {
    std::string name;
    std::string id;  // names the object within one file; not part of the object itself
    bool active = true;
    int layer = 0;
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 scale{1.0f};

    void visitFields(FieldVisitor& v);
};

}  // namespace engine
