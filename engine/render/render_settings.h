#pragma once
// Scene-wide look: fog, the sky material and the light of the lit shader.
#include <memory>
#include <span>
#include <string_view>

#include "engine/math/types.h"

namespace engine {

class FieldVisitor;
class Material;

enum class FogMode { Linear, Exponential, ExponentialSquared };
std::span<const std::string_view> enumNames(FogMode);

struct RenderSettings {
    bool fog = true;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    FogMode fogMode = FogMode::Linear;
    float fogStartDistance = 30.0f;  // Linear: fog begins at this view depth...
    float fogEndDistance = 120.0f;   // ...and hides everything from this one on
    float fogDensity = 0.01f;        // Exponential modes
    Color ambientLight{0.45f, 0.45f, 0.5f, 1.0f};
    Vec3 sunDirection{0.3f, -1.0f, 0.6f};  // direction the light travels, world space
    Color sunColor{0.65f, 0.65f, 0.6f, 1.0f};
    // Drawn behind everything by cameras clearing to the sky; none: they clear to their colour.
    std::shared_ptr<Material> skybox;

    // How much of the surface colour is left at this view depth, 1 near to 0 in the fog.
    float fogFactor(float depth) const;
    void visitFields(FieldVisitor& v);
};

}  // namespace engine
