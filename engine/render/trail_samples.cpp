#include "engine/render/trail_samples.h"

#include <algorithm>
#include <cmath>

#include "engine/math/vector.h"

namespace engine {

namespace {

// The longest run of samples one segment may replace: bounds the checks a long straight
// trail costs.
constexpr size_t kMaxSpan = 24;
// A colour channel this close to the interpolated one looks the same (under a 1/255 step).
constexpr float kColorTolerance = 0.002f;

// Whether the segment from `a` to `b` draws every sample strictly between them where it is:
// at its age's place along the segment, in its colour.
bool spanCovers(const TrailSample* a, const TrailSample* b, float positionTolerance) {
    const float ageRange = a->age - b->age;
    if (ageRange <= 1e-6f) return false;
    for (const TrailSample* s = a + 1; s < b; ++s) {
        const float f = (a->age - s->age) / ageRange;
        if (glm::length(s->position - lerp(a->position, b->position, f)) > positionTolerance)
            return false;
        const Color c = lerp(a->color, b->color, f);
        for (int i = 0; i < 4; ++i)
            if (std::abs(s->color[i] - c[i]) > kColorTolerance) return false;
    }
    return true;
}

}  // namespace

size_t trailSamples(const TrailRenderer& trail, TrailSamples& out) {
    const size_t stored = trail.pointCount();
    if (stored == 0) return 0;
    const Vec3 head = trail.head();
    const bool withHead =
        trail.emitting && glm::length(head - trail.point(stored - 1).position) > 1e-5f;
    const size_t n = stored + (withHead ? 1 : 0);
    const float lifetime = std::max(trail.time, 1e-4f);
    TrailSamples all;
    for (size_t i = 0; i < n; ++i) {
        TrailSample& s = all[i];
        s.position = i < stored ? trail.point(i).position : head;
        s.age = i < stored ? trail.now() - trail.point(i).time : 0.0f;
        s.color = trail.colorGradient.evaluate(clamp01(s.age / lifetime));
    }
    // A hundredth of the ribbon's width: far under a pixel wherever the ribbon is visible.
    const float tolerance = 0.01f * std::max({trail.startWidth, trail.endWidth, 1e-3f});
    size_t kept = 0;
    size_t anchor = 0;
    out[kept++] = all[0];
    for (size_t end = 2; end < n; ++end) {
        if (end - anchor <= kMaxSpan && spanCovers(&all[anchor], &all[end], tolerance)) continue;
        anchor = end - 1;
        out[kept++] = all[anchor];
    }
    if (n > 1) out[kept++] = all[n - 1];
    return kept;
}

}  // namespace engine
