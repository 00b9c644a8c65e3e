#pragma once
// The root of the tile template: four border pieces, shown where the ground ends, and the
// visible graphic.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "toolkit/core/pooled_object.h"

namespace engine {
class GameObject;
}

namespace game {

class GroundPrefab : public engine::Component, public toolkit::PooledObjectListener {
public:
    engine::Ref<engine::GameObject> north;
    engine::Ref<engine::GameObject> south;
    engine::Ref<engine::GameObject> east;
    engine::Ref<engine::GameObject> west;
    engine::Ref<engine::GameObject> graphic;

    // Each border piece is shown exactly when its side does not continue into more ground.
    void Setup(bool linkNorth, bool linkSouth, bool linkEast, bool linkWest);
    void SetVisible(bool value);

    // A reused tile gets back the pieces that the last ground merge switched off.
    void OnReset() override;
    void OnRelease() override {}

    void visitFields(engine::FieldVisitor& v) override;
};

// Keeps an object inside a section mirrored along x from looking mirrored.
class ForceWorldScale : public engine::Component {
public:
    // Negates the local x scale when the world x scale is below 0.
    void SetCorrectScale();

    void onCreate() override { SetCorrectScale(); }
    void onStart() override { SetCorrectScale(); }
};

}  // namespace game
