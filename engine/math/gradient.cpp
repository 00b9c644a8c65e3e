/*
 * Holds colour and alpha keys in two fixed arrays with separate counts, and samples each channel
 * on its own before joining them into one colour. The setters clamp and sort through storeKeys,
 * and sampleKeys relies on that order. A channel with a count of zero is skipped during evaluation
 * and keeps its default of white or opaque.
 */
#include "engine/math/gradient.h"

#include <algorithm>

namespace engine {

namespace {

template <typename Key>
bool storeKeys(std::span<const Key> keys, std::array<Key, Gradient::kMaxKeys>& store,
               std::size_t& count) {
    // Truncation happens before sorting, so the keys kept are the first ones passed in, not the
    // earliest in time.
    count = std::min(keys.size(), Gradient::kMaxKeys);
    std::copy_n(keys.begin(), count, store.begin());
    for (std::size_t i = 0; i < count; ++i) store[i].time = std::clamp(store[i].time, 0.0f, 1.0f);
    // A stable insertion sort: std::stable_sort takes a heap buffer on every call, and trails
    // set their head colour every frame.
    for (std::size_t i = 1; i < count; ++i) {
        const Key key = store[i];
        std::size_t j = i;
        // The strict comparison stops at an equal time, so keys sharing a time stay in the order
        // they were given.
        for (; j > 0 && key.time < store[j - 1].time; --j) store[j] = store[j - 1];
        store[j] = key;
    }
    return keys.size() <= Gradient::kMaxKeys;
}

// Samples sorted keys at t; value(key) reads the channel a key carries.
template <typename Key, typename Value>
auto sampleKeys(std::span<const Key> keys, float t, GradientMode mode, Value value) {
    // Needs at least one key, because keys.back() is the fallback. Two keys at 0.5 make a hard
    // jump: t = 0.5 finds the first of them, while a slightly larger t blends onward from the
    // second.
    auto next = std::find_if(keys.begin(), keys.end(), [t](const Key& k) { return k.time >= t; });
    if (next == keys.end()) return value(keys.back());
    if (mode == GradientMode::Fixed || next == keys.begin() || next->time == t) {
        return value(*next);
    }
    const Key& prev = *(next - 1);
    // prev.time < t < next.time holds here, so the divisor is positive. Keys at 0.2 and 0.6 with t
    // = 0.3 give a blend of 0.25.
    float blend = (t - prev.time) / (next->time - prev.time);
    return value(prev) + (value(*next) - value(prev)) * blend;
}

}  // namespace

Gradient::Gradient() {
    const GradientColorKey white[] = {{Color(1.0f), 0.0f}, {Color(1.0f), 1.0f}};
    const GradientAlphaKey opaque[] = {{1.0f, 0.0f}, {1.0f, 1.0f}};
    setKeys(white, opaque);
}

bool Gradient::setColorKeys(std::span<const GradientColorKey> keys) {
    return storeKeys(keys, colorKeys_, colorCount_);
}

bool Gradient::setAlphaKeys(std::span<const GradientAlphaKey> keys) {
    return storeKeys(keys, alphaKeys_, alphaCount_);
}

bool Gradient::setKeys(std::span<const GradientColorKey> colorKeys,
                       std::span<const GradientAlphaKey> alphaKeys) {
    // Both setters run before the results are combined, so dropping colour keys does not prevent
    // the alpha keys from being stored.
    bool colorsKept = setColorKeys(colorKeys);
    bool alphasKept = setAlphaKeys(alphaKeys);
    return colorsKept && alphasKept;
}

Color Gradient::evaluate(float t) const {
    Vec3 rgb(1.0f);
    float alpha = 1.0f;
    if (colorCount_ > 0) {
        rgb = sampleKeys(colorKeys(), t, mode_,
                         [](const GradientColorKey& k) { return Vec3(k.color); });
    }
    if (alphaCount_ > 0) {
        alpha =
            sampleKeys(alphaKeys(), t, mode_, [](const GradientAlphaKey& k) { return k.alpha; });
    }
    return Color(rgb, alpha);
}

}  // namespace engine
