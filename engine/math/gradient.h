#pragma once
// Colour gradient over t in [0, 1], with separate colour and alpha keys.
#include <array>
#include <cstddef>
#include <span>

#include "engine/math/types.h"

namespace engine {

struct GradientColorKey {
    Color color{1.0f};  // only rgb is used; alpha comes from the alpha keys
    float time = 0.0f;  // 0 to 1
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;  // 0 to 1
};

enum class GradientMode {
    Blend,  // linear blend between neighbouring keys
    Fixed,  // the value of the first key whose time is at or after t
};

class Gradient {
public:
    static constexpr std::size_t kMaxKeys = 8;

    // White and opaque everywhere.
    Gradient();

    // Keys are sorted by time, times clamped to [0, 1]. Only the first kMaxKeys are kept;
    // false means some were ignored. Without keys the channel is white / opaque.
    bool setColorKeys(std::span<const GradientColorKey> keys);
    bool setAlphaKeys(std::span<const GradientAlphaKey> keys);
    bool setKeys(std::span<const GradientColorKey> colorKeys,
                 std::span<const GradientAlphaKey> alphaKeys);

    std::span<const GradientColorKey> colorKeys() const { return {colorKeys_.data(), colorCount_}; }
    std::span<const GradientAlphaKey> alphaKeys() const { return {alphaKeys_.data(), alphaCount_}; }

    GradientMode mode() const { return mode_; }
    void setMode(GradientMode mode) { mode_ = mode; }

    // Colour at t; before the first key the first key's value, after the last the last's.
    Color evaluate(float t) const;

private:
    std::array<GradientColorKey, kMaxKeys> colorKeys_{};
    std::array<GradientAlphaKey, kMaxKeys> alphaKeys_{};
    std::size_t colorCount_ = 0;
    std::size_t alphaCount_ = 0;
    GradientMode mode_ = GradientMode::Blend;
};

}  // namespace engine
