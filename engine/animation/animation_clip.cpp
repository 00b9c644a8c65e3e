/*
 * Turns the records read from a clip file into the curves and events that animators play. A
 * visitor fills the raw records; when it is a reading one, prepare rebuilds the playable lists
 * from them, splitting each path with parseAnimationPath, and the first fault ends the load as a
 * LoadError. The raw records are kept beside the prepared lists, since they are what a visitor
 * sees.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>

#include "engine/core/json_reader.h"
#include "engine/core/math_fields.h"

namespace engine {
namespace {

// Index modulo 4 is the vector component, so "y" (1) and "g" (5) both drive component 1. prepare
// depends on this order.
constexpr std::string_view kComponentNames[8] = {"x", "y", "z", "w", "r", "g", "b", "a"};

// Empty pieces are kept: "a//b" gives "a", "", "b", and an empty text gives one empty piece. So
// out holds at least one entry, which lets parseAnimationPath call back() and front() unchecked.
void split(std::string_view text, char separator, std::vector<std::string>& out) {
    out.clear();
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        out.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return;
        start = end + 1;
    }
}

float lastKeyTime(const AnimationCurve& curve) {
    return curve.keys().empty() ? 0.0f : curve.keys().back().time;
}

}  // namespace

// "Shield/MeshRenderer.material.tint" gives objects {"Shield"}, target "MeshRenderer" and field
// {"material", "tint"}. Empty names are refused here, so binding need not expect them. On failure
// out is left partly filled.
bool parseAnimationPath(std::string_view text, AnimationPath& out, std::string& error) {
    out = {};
    out.text = text;
    split(text, '/', out.objects);
    std::vector<std::string> last;
    split(out.objects.back(), '.', last);
    out.objects.pop_back();
    const auto empty = [](const std::string& s) { return s.empty(); };
    if (std::any_of(out.objects.begin(), out.objects.end(), empty) || last.front().empty()) {
        error = "'" + out.text + "' has an empty object or component name";
        return false;
    }
    if (last.size() < 2) {
        error = "'" + out.text + "' names nothing to animate (expected Component.field)";
        return false;
    }
    if (std::any_of(last.begin() + 1, last.end(), empty)) {
        error = "'" + out.text + "' has an empty field name";
        return false;
    }
    out.target = last.front();
    out.field.assign(last.begin() + 1, last.end());
    return true;
}

void AnimationClip::CurveRecord::visitFields(FieldVisitor& v) {
    visit(v, "path", path);
    visit(v, "keys", keys);
    for (size_t i = 0; i < 8; ++i) visit(v, kComponentNames[i], components[i]);
}

void AnimationClip::EventRecord::visitFields(FieldVisitor& v) {
    visit(v, "time", time);
    visit(v, "function", function);
}

void AnimationClip::visitFields(FieldVisitor& v) {
    visit(v, "length", lengthField_);
    visit(v, "curves", curveRecords_);
    visit(v, "events", eventRecords_);
    // A reader skips what is not loaded: what it read is checked and prepared for playing.
    if (skips(v, kFieldNoLoad)) {
        std::string error;
        if (!prepare(error)) throw LoadError{error};
    }
}

// Both lists are cleared first, so loading again replaces the earlier content instead of adding to
// it. After a failure they may hold the entries prepared before the fault.
bool AnimationClip::prepare(std::string& error) {
    curves_.clear();
    events_.clear();
    float last = 0;
    for (size_t i = 0; i < curveRecords_.size(); ++i) {
        const CurveRecord& r = curveRecords_[i];
        const std::string where = "curves[" + std::to_string(i) + "]";
        AnimationPath path;
        if (!parseAnimationPath(r.path, path, error)) {
            error = where + ".path: " + error;
            return false;
        }
        const size_t first = curves_.size();
        if (!r.keys.keys().empty()) {
            curves_.push_back({path, -1, r.keys});
            last = std::max(last, lastKeyTime(r.keys));
        }
        // Marks components already driven in this record: "x" and "r" both map to 0, so giving
        // both is an error.
        bool given[4] = {};
        for (int c = 0; c < 8; ++c) {
            const AnimationCurve& curve = r.components[c];
            if (curve.keys().empty()) continue;
            if (!r.keys.keys().empty()) {
                error = where + ": give either keys or curves by component, not both";
                return false;
            }
            if (given[c % 4]) {
                error = where + ": component " + std::to_string(c % 4) + " has two curves";
                return false;
            }
            given[c % 4] = true;
            curves_.push_back({path, c % 4, curve});
            last = std::max(last, lastKeyTime(curve));
        }
        // A record that added no curve has neither "keys" nor a component with keys.
        if (curves_.size() == first) {
            error = where + ": no keys";
            return false;
        }
    }
    for (size_t i = 0; i < eventRecords_.size(); ++i) {
        const EventRecord& r = eventRecords_[i];
        const std::string where = "events[" + std::to_string(i) + "]";
        // Written as a negated comparison so that NaN is refused too.
        if (!(r.time >= 0)) {
            error = where + ".time: must not be negative";
            return false;
        }
        // Without a dot the whole text is the method and the receiver stays empty;
        // "Footsteps.FootL" is split at its first dot.
        AnimationEvent e{r.time, r.function, "", r.function};
        if (const size_t dot = r.function.find('.'); dot != std::string::npos) {
            e.receiver = r.function.substr(0, dot);
            e.method = r.function.substr(dot + 1);
        }
        // A method shorter than the whole text means a dot was found, so ".FootL" is refused for
        // its empty receiver while plain "FootL" passes.
        if (e.method.empty() || (e.method.size() < r.function.size() && e.receiver.empty())) {
            error = where + ".function: expected Operation or Component.Operation";
            return false;
        }
        last = std::max(last, r.time);
        events_.push_back(std::move(e));
    }
    // Stable, so events at the same time keep their order in the file.
    std::stable_sort(
        events_.begin(), events_.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    if (lengthField_ < 0) {
        error = "length: must not be negative";
        return false;
    }
    // A length of 0 counts as not given, and the latest key or event time takes its place.
    length_ = lengthField_ > 0 ? lengthField_ : last;
    return true;
}

}  // namespace engine
