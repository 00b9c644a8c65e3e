/*
 * Keeps keys in one vector in strictly ascending time order and samples it with a binary search
 * followed by a cubic between the two surrounding keys. The constructor, both factories and
 * moveKey insert through addKey, which refuses NaN and duplicate times. evaluate depends on that
 * order for its search, and hermite depends on it for a span that is never zero.
 */
#include "engine/math/curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool earlier(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

// s is the position within the segment from 0 to 1. Tangents are slopes per unit of time, so they
// are multiplied by span to suit a polynomial in s. With flat keys (0, 0) and (2, 4), time 1 gives
// s = 0.5, both value weights are 0.5 and the result is 2.
float hermite(const Keyframe& left, const Keyframe& right, float time) {
    if (!std::isfinite(left.outTangent) || !std::isfinite(right.inTangent)) return left.value;
    float span = right.time - left.time;
    float s = (time - left.time) / span;
    float s2 = s * s;
    float s3 = s2 * s;
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * left.value +
           (s3 - 2.0f * s2 + s) * span * left.outTangent + (3.0f * s2 - 2.0f * s3) * right.value +
           (s3 - s2) * span * right.inTangent;
}

}  // namespace

AnimationCurve::AnimationCurve(const std::vector<Keyframe>& keys) {
    keys_.reserve(keys.size());
    for (const Keyframe& key : keys) addKey(key);
}

AnimationCurve AnimationCurve::constant(float value) {
    return AnimationCurve({{0.0f, value, 0.0f, 0.0f}, {1.0f, value, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({{t0, v0, 0.0f, 0.0f}});
    float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

float AnimationCurve::evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (!(time > keys_.front().time)) return keys_.front().value;  // also catches NaN
    if (time >= keys_.back().time) return keys_.back().value;
    // Time is strictly inside the key range here, so a later key exists and so does the one before
    // it. A time exactly on a key makes that key the left one, with s = 0.
    auto right = std::upper_bound(keys_.begin(), keys_.end(), Keyframe{time}, earlier);
    return hermite(*(right - 1), *right, time);
}

int AnimationCurve::addKey(Keyframe key) {
    if (std::isnan(key.time)) return -1;
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key, earlier);
    if (at != keys_.end() && at->time == key.time) return -1;
    auto inserted = keys_.insert(at, key);  // may reallocate: take begin() afterwards
    return static_cast<int>(inserted - keys_.begin());
}

int AnimationCurve::moveKey(int index, Keyframe key) {
    if (!validIndex(index)) return -1;
    // The key is erased before inserting so that its own time does not count as a duplicate. Its
    // old time is then free again, which is why the second addKey succeeds when the new time is
    // refused.
    Keyframe old = keys_[index];
    keys_.erase(keys_.begin() + index);
    int moved = addKey(key);
    if (moved >= 0) return moved;
    key.time = old.time;
    return addKey(key);
}

bool AnimationCurve::removeKey(int index) {
    if (!validIndex(index)) return false;
    keys_.erase(keys_.begin() + index);
    return true;
}

bool AnimationCurve::validIndex(int index) const {
    return index >= 0 && index < static_cast<int>(keys_.size());
}

}  // namespace engine
