#pragma once
// Material appliers: they put the ambiance's shared special materials on their renderer's
// slots before the first frame (or when Apply is called), so every later theme change
// recolours the renderer with no further work. Without a renderer, or without an ambiance
// controller in the scene, they do nothing.
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class Material;
class Renderable;
}  // namespace engine

namespace game {

class AmbianceController;

class AmbianceSpecialBase : public engine::Component {
public:
    bool autoApply = true;

    virtual void Apply() {}

    void visitFields(engine::FieldVisitor& v) override;
    void onStart() override;
};

// One slot: the material `id` at `matIdx`.
class AmbianceSpecialColor : public AmbianceSpecialBase {
public:
    std::string id;
    int matIdx = 0;

    // A slot outside the renderer's list is refused with an error; nothing is written.
    void Apply() override;
    void visitFields(engine::FieldVisitor& v) override;
};

// Several slots, in order. An id the controller does not hold stops the whole apply (the
// renderer keeps all its old materials); a slot outside the list is an error and skipped.
class AmbianceSpecialColorArray : public AmbianceSpecialBase {
public:
    struct MaterialOverride {
        int rendererIdx = 0;
        std::string specialMatId;
        void visitFields(engine::FieldVisitor& v);
    };
    std::vector<MaterialOverride> ids;

    void Apply() override;
    void visitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
