/*
 * Works out how much surface colour the fog leaves at a view depth, and presents the settings to a
 * FieldVisitor by name.
 */
#include "engine/render/render_settings.h"

#include <array>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/math/vector.h"

namespace engine {

std::span<const std::string_view> enumNames(FogMode) {
    static constexpr std::array<std::string_view, 3> names = {"Linear", "Exponential",
                                                              "ExponentialSquared"};
    return names;
}

float RenderSettings::fogFactor(float depth) const {
    if (!fog) return 1.0f;
    switch (fogMode) {
        case FogMode::Linear:
            // An empty or reversed range would divide by zero or flip the fade, so the fog becomes
            // a hard step at the start distance.
            if (fogEndDistance <= fogStartDistance) return depth < fogStartDistance ? 1.0f : 0.0f;
            // With fog from 30 to 120, depth 75 gives 45 / 90 = 0.5.
            return clamp01((fogEndDistance - depth) / (fogEndDistance - fogStartDistance));
        case FogMode::Exponential:
            return clamp01(std::exp(-fogDensity * depth));
        case FogMode::ExponentialSquared: {
            const float d = fogDensity * depth;
            // Compared with the plain exponential, this is clearer while d is below 1 and denser
            // beyond it.
            return clamp01(std::exp(-d * d));
        }
    }
    return 1.0f;
}

// The skybox is not visited, so it must be set in code.
void RenderSettings::visitFields(FieldVisitor& v) {
    visit(v, "fog", fog);
    visit(v, "fogColor", fogColor);
    visit(v, "fogMode", fogMode);
    visit(v, "fogStartDistance", fogStartDistance);
    visit(v, "fogEndDistance", fogEndDistance);
    visit(v, "fogDensity", fogDensity);
    visit(v, "ambientLight", ambientLight);
    visit(v, "sunDirection", sunDirection);
    visit(v, "sunColor", sunColor);
}

}  // namespace engine
