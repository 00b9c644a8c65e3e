/*
 * Keeps a trail's points in a ring buffer. Each lateUpdate takes the game time, drops expired
 * points from the old end, then pushes the object's position at the new end once it has moved far
 * enough. The ring is first_ and count_; lastPushed_ sets the spacing and outlives the point
 * itself.
 */
#include "engine/render/trail_renderer.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/math_fields.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace engine {

void TrailRenderer::setStartColor(Color color) {
    std::array<GradientColorKey, Gradient::kMaxKeys> colors{};
    std::array<GradientAlphaKey, Gradient::kMaxKeys> alphas{};
    auto c = colorGradient.colorKeys();
    auto a = colorGradient.alphaKeys();
    std::copy(c.begin(), c.end(), colors.begin());
    std::copy(a.begin(), a.end(), alphas.begin());
    size_t nc = c.size(), na = a.size();
    // Without a key at time 0, the keys shift one place to make room for one; otherwise the first
    // is overwritten. Keys at 0.3 and 1 become 0, 0.3 and 1. In a full array the last key falls
    // off.
    if (nc == 0 || colors[0].time > 0) {
        std::copy_backward(colors.begin(), colors.begin() + std::min(nc, colors.size() - 1),
                           colors.begin() + std::min(nc + 1, colors.size()));
        nc = std::min(nc + 1, colors.size());
    }
    if (na == 0 || alphas[0].time > 0) {
        std::copy_backward(alphas.begin(), alphas.begin() + std::min(na, alphas.size() - 1),
                           alphas.begin() + std::min(na + 1, alphas.size()));
        na = std::min(na + 1, alphas.size());
    }
    colors[0] = {color, 0.0f};
    alphas[0] = {color.a, 0.0f};
    colorGradient.setKeys({colors.data(), nc}, {alphas.data(), na});
}

void TrailRenderer::clear() {
    count_ = 0;
    first_ = 0;
    // With no last point, the next emitting update pushes at once, whatever the distance.
    hasLastPushed_ = false;
    head_ = transform().position();
}

void TrailRenderer::push(Vec3 position, float t) {
    if (count_ == kMaxPoints) {
        // With first_ at 5, it moves to 6 and the new point lands in slot (6 + 95) % 96 = 5, the
        // one just freed.
        first_ = (first_ + 1) % kMaxPoints;
        --count_;
    }
    points_[(first_ + count_) % kMaxPoints] = {position, t};
    ++count_;
    hadPoints_ = true;
    hasLastPushed_ = true;
    lastPushed_ = position;
}

void TrailRenderer::onEnable() {
    now_ = Component::time().time;
    head_ = transform().position();
}

void TrailRenderer::lateUpdate() {
    now_ = Component::time().time;
    while (count_ > 0 && now_ - points_[first_].time > this->time) {
        first_ = (first_ + 1) % kMaxPoints;
        --count_;
    }
    head_ = transform().position();
    if (emitting && (!hasLastPushed_ || glm::length(head_ - lastPushed_) >= minVertexDistance))
        push(head_, now_);
    // Tested after the push, so a moving trail has a point again by now. hadPoints_ spares an
    // object whose trail has not begun.
    if (autodestruct && hadPoints_ && count_ == 0 && !gameObject().isPendingDestroy())
        scene().destroy(gameObject());
}

void TrailRenderer::visitFields(FieldVisitor& v) {
    Renderable::visitFields(v);
    visit(v, "time", time);
    visit(v, "startWidth", startWidth);
    visit(v, "endWidth", endWidth);
    visit(v, "minVertexDistance", minVertexDistance);
    visit(v, "colorGradient", colorGradient);
    visit(v, "emitting", emitting);
    visit(v, "autodestruct", autodestruct);
}

}  // namespace engine
