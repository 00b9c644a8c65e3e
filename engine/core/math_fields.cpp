/*
 * Moves curves and gradients through a FieldVisitor by way of plain records. Each key is wrapped
 * in a struct whose visitFields names its members, the vector of wrapped keys is visited as one
 * field, and the curve or gradient is rebuilt from whatever the vector holds afterwards. The
 * rebuild runs whether or not the visitor changed anything.
 */
#include "engine/core/math_fields.h"

namespace engine {
namespace {

struct KeyRecord {
    Keyframe key;
    void visitFields(FieldVisitor& v) {
        visit(v, "time", key.time);
        visit(v, "value", key.value);
        visit(v, "inTangent", key.inTangent);
        visit(v, "outTangent", key.outTangent);
    }
};

struct ColorKeyRecord {
    GradientColorKey key;
    void visitFields(FieldVisitor& v) {
        visit(v, "color", key.color);
        visit(v, "time", key.time);
    }
};

struct AlphaKeyRecord {
    GradientAlphaKey key;
    void visitFields(FieldVisitor& v) {
        visit(v, "alpha", key.alpha);
        visit(v, "time", key.time);
    }
};

// More keys than a gradient keeps are dropped (Gradient::setKeys), not refused.
constexpr size_t kManyKeys = 1u << 20;

constexpr std::string_view kGradientModes[] = {"Blend", "Fixed"};

}  // namespace

std::span<const std::string_view> enumNames(GradientMode) {
    return kGradientModes;
}

// The result is assigned even if the list comes back empty, in which case the curve is built from
// no keys. Keys reach the constructor in list order.
void visitValue(FieldVisitor& v, std::string_view name, AnimationCurve& curve) {
    std::vector<KeyRecord> keys;
    for (const Keyframe& k : curve.keys()) keys.push_back({k});
    visit(v, name, keys);
    std::vector<Keyframe> result;
    for (const KeyRecord& k : keys) result.push_back(k.key);
    curve = AnimationCurve(result);
}

void visitValue(FieldVisitor& v, std::string_view name, Gradient& gradient) {
    struct GradientRecord {
        // A reference, so setMode and setKeys below change the caller's gradient directly.
        Gradient& g;
        void visitFields(FieldVisitor& fv) {
            GradientMode mode = g.mode();
            visit(fv, "mode", mode);
            g.setMode(mode);
            std::vector<ColorKeyRecord> colors;
            for (const auto& k : g.colorKeys()) colors.push_back({k});
            std::vector<AlphaKeyRecord> alphas;
            for (const auto& k : g.alphaKeys()) alphas.push_back({k});
            // Without a colour the gradient would say nothing: white wherever it is used.
            visit(fv, "colorKeys", colors, Limits<size_t>{1, kManyKeys});
            visit(fv, "alphaKeys", alphas);
            std::vector<GradientColorKey> c;
            for (const auto& k : colors) c.push_back(k.key);
            std::vector<GradientAlphaKey> a;
            for (const auto& k : alphas) a.push_back(k.key);
            // Both lists are handed over in one call after both were visited, so new colours are
            // not paired with old alphas in between.
            g.setKeys(c, a);
        }
    } record{gradient};
    visit(v, name, record);
}

}  // namespace engine
