#pragma once
// A reaction delay: the threats seen frame by frame, given back as they were `delay` seconds
// ago, their times counted down to now. A threat is reacted to only once it has been seen for
// the delay, and one that went away is still reacted to for the delay. Fixed room, no heap.
#include <array>
#include <optional>

#include "game/autoplay/threat.h"

namespace game {

class DelayedSight {
public:
    // Enough for half a second at 120 frames a second.
    static constexpr int kCapacity = 64;

    explicit DelayedSight(float delay) : delay_(delay) {}

    // What is seen at `now`; times must not go back.
    void see(float now, const std::optional<Threat>& threat);
    // What was seen `delay` seconds before `now` (the latest sight that old), none when nothing
    // was or when the sights from then are gone (a pause in play, a delay past the room).
    std::optional<Threat> recall(float now) const;
    void forget() { count_ = 0; }

private:
    struct Sight {
        float time = 0;
        std::optional<Threat> threat;
    };
    float delay_;
    std::array<Sight, kCapacity> sights_{};
    int next_ = 0;   // where the next sight goes
    int count_ = 0;  // sights kept
};

}  // namespace game
