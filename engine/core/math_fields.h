#pragma once
// Curves and gradients as fields:
//   curve:    [{"time": 0, "value": 1, "inTangent": 0, "outTangent": 0}, ...]
//   gradient: {"mode": "Blend", "colorKeys": [{"color": "#FF0000", "time": 0}, ...],
//              "alphaKeys": [{"alpha": 1, "time": 0}, ...]}
#include "engine/core/fields.h"
#include "engine/math/curve.h"
#include "engine/math/gradient.h"

namespace engine {

std::span<const std::string_view> enumNames(GradientMode);

void visitValue(FieldVisitor& v, std::string_view name, AnimationCurve& curve);
void visitValue(FieldVisitor& v, std::string_view name, Gradient& gradient);

}  // namespace engine
