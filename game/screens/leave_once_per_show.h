#pragma once
// Leaving a screen through an interstitial, once per show: the first tap asks the SDK for the
// interstitial and leaves when it completes; further taps, and a second completion of the same
// flow, do nothing until the screen shows again.
#include <cstdint>
#include <functional>

namespace engine {
class Component;
}

namespace game {

class LeaveOncePerShow {
public:
    // The screen showed: it may be left again.
    void NewShow();
    // `leave` runs once the interstitial flow ended, while `owner` lives and has not shown
    // again; `reported` as in screen_ads.h.
    void Leave(engine::Component& owner, bool& reported, std::function<void()> leave);

private:
    std::uint32_t show_ = 0;
    bool asked_ = false;
};

}  // namespace game
