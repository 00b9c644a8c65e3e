#pragma once
// A ribbon behind a moving object: points are dropped as it moves and fade out after `time`.
// The ribbon narrows from startWidth to endWidth and takes the gradient's colour from its head
// (t = 0) to its tail (t = 1). Game time; points are kept in a fixed ring (the oldest go first
// when it is full), so a trail never allocates while it runs.
//
// Fields: "time", "startWidth", "endWidth", "minVertexDistance", "colorGradient", "emitting",
// "autodestruct" (the object is destroyed once its trail has faded and it stopped moving).
#include <array>

#include "engine/math/gradient.h"
#include "engine/render/renderable.h"

namespace engine {

struct TrailPoint {
    Vec3 position{0.0f};
    float time = 0;
};

class TrailRenderer : public Renderable {
public:
    TrailRenderer() : Renderable(RenderableKind::Trail) {}
    static constexpr size_t kMaxPoints = 96;

    float time = 0.5f;
    float startWidth = 1.0f;
    float endWidth = 0.0f;
    float minVertexDistance = 0.1f;
    Gradient colorGradient;
    bool emitting = true;
    bool autodestruct = false;

    // The colour at the head: setting it replaces the gradient's first colour and alpha keys.
    Color startColor() const { return colorGradient.evaluate(0.0f); }
    void setStartColor(Color color);
    // Removes every point, so the next movement does not draw a streak from the old place.
    void clear();

    size_t pointCount() const { return count_; }
    // Oldest first.
    TrailPoint point(size_t index) const { return points_[(first_ + index) % kMaxPoints]; }
    // The ribbon ends at the object's position of the last update, past the last point.
    Vec3 head() const { return head_; }
    // Game time of the last update, for the points' ages.
    float now() const { return now_; }

    void visitFields(FieldVisitor& v) override;
    void onEnable() override;
    void lateUpdate() override;

private:
    void push(Vec3 position, float t);

    std::array<TrailPoint, kMaxPoints> points_{};
    size_t first_ = 0;
    size_t count_ = 0;
    float now_ = 0;
    Vec3 head_{0.0f};
    bool hasLastPushed_ = false;
    Vec3 lastPushed_{0.0f};
    bool hadPoints_ = false;
};

}  // namespace engine
