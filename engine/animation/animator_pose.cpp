// The animator's output: binding the clips' paths once, writing the blended values each step,
// and running the clip events passed.
#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Bools, ints and active flags hold the last key passed.
float stepValue(const AnimationCurve& curve, float time) {
    const auto& keys = curve.keys();
    if (keys.empty()) return 0;
    // Finds the first key later than time, so the key before it is the one in force. With keys at
    // 0 and 1, time 0.5 holds the first and time 1 already gives the second. Before the first key,
    // that key's value is used. The keys must be sorted by time.
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const Keyframe& k) { return t < k.time; });
    return after == keys.begin() ? keys.front().value : (after - 1)->value;
}

// Time in the clip: wrapped when looping, held at the ends otherwise.
float clipTime(double time, float length, bool loop) {
    // Also keeps fmod below from dividing by zero.
    if (length <= 0) return 0;
    if (loop) {
        // fmod keeps the sign of time, hence the shift: with length 1, time 2.5 gives 0.5 and
        // -0.25 gives 0.75. A time of exactly one length wraps to 0.
        const double t = std::fmod(time, double(length));
        return float(t < 0 ? t + length : t);
    }
    return float(std::clamp(time, 0.0, double(length)));
}

}  // namespace

void Animator::rebind() {
    // Cleared first, so no binding is on record if ensureController fails. bind reads controller_
    // and so may run only after it succeeds.
    bound_ = nullptr;
    if (ensureController()) bind();
}

// Builds the tables that writePose runs on. Each curve of each state gets one entry in
// curveChannels_, holding a channel index or -1 if its path did not bind, and stateCurves_ holds
// where each state's entries begin. States with 3, 0 and 2 curves give 0, 3, 3, 5, the last being
// the end.
void Animator::bind() {
    bound_ = controller_.get();
    targets_.clear();
    curveChannels_.clear();
    stateCurves_.clear();
    std::vector<AnimationChannel> found;
    std::vector<std::pair<const AnimationClip*, const std::string*>> reported;
    for (const AnimatorState& state : controller_->states()) {
        stateCurves_.push_back(int(curveChannels_.size()));
        const AnimationClip* clip = state.clip.get();
        if (!clip) continue;
        for (size_t k = 0; k < clip->curves().size(); ++k) {
            const ClipCurve& curve = clip->curves()[k];
            AnimationTarget target;
            int axis = 0;
            std::string error;
            if (!bindAnimationTarget(gameObject(), curve.path, curve.component, target, axis,
                                     error)) {
                // The entry is needed even for a failed curve, because accumulate finds a curve's
                // channel by its position in the clip.
                curveChannels_.push_back(-1);
                // Once for a path, which curves by component share.
                const auto seen = [&](const auto& r) {
                    return r.first == clip && *r.second == curve.path.text;
                };
                if (std::any_of(reported.begin(), reported.end(), seen)) continue;
                reported.emplace_back(clip, &curve.path.text);
                log::warning("Animator of '" + gameObject().path() + "': clip '" +
                                 state.clip.path() + "' animates '" + curve.path.text + "', but " +
                                 error,
                             this);
                continue;
            }
            // Curves from different states that drive the same thing share one target, and one
            // channel per axis, which is what lets two states blend on it.
            auto same = std::find_if(targets_.begin(), targets_.end(),
                                     [&](const AnimationTarget& t) { return t.sameAs(target); });
            const int t = int(same - targets_.begin());
            if (same == targets_.end()) targets_.push_back(target);
            auto channel = std::find_if(found.begin(), found.end(), [&](const AnimationChannel& c) {
                return c.target == t && c.axis == axis;
            });
            if (channel == found.end()) {
                // The rest value is read once, when the channel is first met, from the object as
                // it stands at that moment.
                const float rest = readAnimationTarget(targets_[t], axis);
                found.push_back({t, axis, rest, rest, isDiscrete(targets_[t].kind)});
                channel = found.end() - 1;
            }
            // This is a position in found. It is translated below, once the channels have been
            // sorted.
            curveChannels_.push_back(int(channel - found.begin()));
        }
    }
    stateCurves_.push_back(int(curveChannels_.size()));
    // The channels of one target side by side, so each target is written once.
    std::vector<int> order(found.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return found[a].target < found[b].target; });
    // Maps old positions to new ones: channels with targets 0, 1, 0 are visited in the order 0, 2,
    // 1, so placeOf becomes 0, 2, 1.
    std::vector<int> placeOf(found.size());
    channels_.clear();
    for (int i : order) {
        placeOf[i] = int(channels_.size());
        channels_.push_back(found[i]);
    }
    for (int& c : curveChannels_)
        if (c >= 0) c = placeOf[c];
    // Start of each target's run of channels, plus a closing entry. Walking backwards leaves the
    // lowest index in place: targets 0, 0, 1 start as 3, 3, 3 and end as 0, 2, 3.
    targetChannels_.assign(targets_.size() + 1, int(channels_.size()));
    for (int i = int(channels_.size()) - 1; i >= 0; --i) targetChannels_[channels_[i].target] = i;
}

// Adds one state's share of the pose as an offset from rest, so writePose must have reset the
// values first. A channel the state does not animate simply stays nearer to rest: with rest 1, a
// key value of 3 and weight 0.25 the result is 1.5.
void Animator::accumulate(const Playing& p, float weight) {
    if (p.state < 0 || weight <= 0) return;
    const AnimatorState& state = controller_->states()[p.state];
    const AnimationClip* clip = state.clip.get();
    if (!clip) return;
    const float t = clipTime(p.time, clip->length(), state.loop);
    const auto curves = clip->curves();
    const int* channelOf = curveChannels_.data() + stateCurves_[p.state];
    for (size_t k = 0; k < curves.size(); ++k) {
        if (channelOf[k] < 0) continue;
        AnimationChannel& c = channels_[channelOf[k]];
        const float v = c.discrete ? stepValue(curves[k].curve, t) : curves[k].curve.evaluate(t);
        c.value += weight * (v - c.rest);
    }
}

void Animator::writePose() {
    for (AnimationChannel& c : channels_) c.value = c.rest;
    if (isInTransition()) {
        // Capped at 1 for a step that overshoots the fade. The two weights add up to 1, and a
        // current state at weight 0 is skipped by accumulate.
        const float w = float(std::min(1.0, fadeTime_ / fadeDuration_));
        accumulate(current_, 1 - w);
        accumulate(next_, w);
    } else {
        accumulate(current_, 1);
    }
    const std::span<const AnimationChannel> all = channels_;
    for (size_t t = 0; t < targets_.size(); ++t)
        writeAnimationTarget(targets_[t],
                             all.subspan(size_t(targetChannels_[t]),
                                         size_t(targetChannels_[t + 1] - targetChannels_[t])));
}

// The handle is resolved first because a receiver may have destroyed this animator, and
// controller_ must not be read then.
bool Animator::stillPlaying(const AnimatorController* playedFor, Handle self) const {
    return handles::resolve(self) && controller_.get() == playedFor;
}

// Calls the receivers of the events passed in this step. False means that a receiver destroyed the
// animator or changed its controller, and the caller must then stop using both p and the animator.
bool Animator::fireEvents(const Playing& p, const AnimatorController* playedFor, Handle self) {
    const AnimatorState& state = playedFor->states()[p.state];
    const AnimationClip* clip = state.clip.get();
    if (!clip || clip->events().empty()) return true;
    const double from = p.previous;
    const double to = p.time;
    if (to < from || (to == from && !p.fresh)) return true;
    // The start is excluded and the end included, so an event at 0.5 fires in the step from 0 to
    // 0.5 and not again in the next. A fresh state also includes its start, or an event at time 0
    // would be missed.
    const auto due = [&](double at) { return (at > from || (p.fresh && at == from)) && at <= to; };
    const double length = clip->length();
    // A looping clip's events come round with every pass; a long step passes a few at most.
    const bool loops = state.loop && length > 0;
    // Starts one pass early for events placed past the clip's length: with length 1, an event at
    // 1.2 belongs to pass 0 but falls between 1.1 and 1.3. At most five passes are looked at,
    // which bounds the work for a huge step.
    const double firstPass = loops ? std::max(0.0, std::floor(from / length) - 1) : 0;
    const double lastPass = loops ? std::min(std::floor(to / length), firstPass + 4) : 0;
    const auto events = clip->events();
    for (double pass = firstPass; pass <= lastPass; ++pass) {
        for (size_t i = 0; i < events.size(); ++i) {
            const AnimationEvent& e = events[i];
            if (!due(pass * length + e.time)) continue;
            bool received = false;
            GameObject& object = gameObject();
            // By index: a receiver may add components.
            for (size_t k = 0; k < object.components().size(); ++k) {
                Component& c = *object.components()[k];
                // An empty receiver offers the event to every component that is not destroyed.
                if (c.isDestroyed() || (!e.receiver.empty() && c.typeName() != e.receiver))
                    continue;
                // invoke stands before the or, so it runs even when an earlier component has
                // already taken the event.
                received = c.invoke(e.method) || received;
                if (!stillPlaying(playedFor, self)) return false;
            }
            // Keyed by clip and event index, so a looping clip warns once per event and not on
            // every pass.
            const std::pair<const AnimationClip*, size_t> key{clip, i};
            if (received ||
                std::find(warnedEvents_.begin(), warnedEvents_.end(), key) != warnedEvents_.end())
                continue;
            warnedEvents_.push_back(key);
            log::warning("Animator of '" + object.path() + "': event '" + e.function +
                             "' of clip '" + state.clip.path() + "' has no receiver",
                         this);
        }
    }
    return true;
}

}  // namespace engine
