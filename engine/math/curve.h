#pragma once
// Keyframed float curve, evaluated with cubic Hermite segments.
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    // Slopes (value per unit of time) arriving at and leaving the key. An infinite tangent on
    // either side of a segment holds the left key's value across it (a step).
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time; a key whose time is already present is dropped.
    explicit AnimationCurve(const std::vector<Keyframe>& keys);

    // Two flat keys at times 0 and 1.
    static AnimationCurve constant(float value);
    // A straight line from (t0, v0) to (t1, v1); a single key when t0 == t1.
    static AnimationCurve linear(float t0, float v0, float t1, float v1);

    // 0 without keys; the first or last value outside the keys' time range.
    float evaluate(float time) const;

    // Inserts in time order and returns the key's index, or -1 if a key already has that time
    // (or the time is NaN).
    int addKey(Keyframe key);
    // Replaces the key at index and returns its new index, or -1 for a bad index. If another
    // key already has the new time, the key keeps its old time.
    int moveKey(int index, Keyframe key);
    bool removeKey(int index);
    const std::vector<Keyframe>& keys() const { return keys_; }

private:
    bool validIndex(int index) const;

    std::vector<Keyframe> keys_;
};

}  // namespace engine
