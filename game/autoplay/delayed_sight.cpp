#include "game/autoplay/delayed_sight.h"

namespace game {
namespace {

// A sight older than the delay by more than this is from before a pause: it is not recalled.
constexpr float kStaleAfter = 0.1f;

}  // namespace

void DelayedSight::see(float now, const std::optional<Threat>& threat) {
    sights_[static_cast<size_t>(next_)] = {now, threat};
    next_ = (next_ + 1) % kCapacity;
    if (count_ < kCapacity) ++count_;
}

std::optional<Threat> DelayedSight::recall(float now) const {
    const float then = now - delay_;
    // From the newest back, the first sight at or before `then`.
    for (int back = 1; back <= count_; ++back) {
        const Sight& sight = sights_[static_cast<size_t>((next_ - back + kCapacity) % kCapacity)];
        if (sight.time > then + 1e-5f) continue;
        if (then - sight.time > kStaleAfter || !sight.threat) return std::nullopt;
        Threat threat = *sight.threat;
        threat.time -= now - sight.time;
        return threat;
    }
    return std::nullopt;
}

}  // namespace game
