#pragma once
// The points a trail's ribbon is drawn through: its stored points and its head, without those
// lying where their kept neighbours would put them anyway. A point is dropped when the ribbon
// drawn from its neighbours passes it at the same age (so at the same width) and colour; a
// straight trail flown at a steady speed needs its two ends only.
#include <array>
#include <cstddef>

#include "engine/math/types.h"
#include "engine/render/trail_renderer.h"

namespace engine {

struct TrailSample {
    Vec3 position{0.0f};
    float age = 0;  // seconds since the point was dropped (0 at the head)
    Color color{1.0f};
};

using TrailSamples = std::array<TrailSample, TrailRenderer::kMaxPoints + 1>;

// Fills `out`, oldest first, and returns how many samples it holds.
size_t trailSamples(const TrailRenderer& trail, TrailSamples& out);

}  // namespace engine
