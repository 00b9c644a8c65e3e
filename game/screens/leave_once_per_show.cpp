#include "game/screens/leave_once_per_show.h"

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/screens/screen_ads.h"

namespace game {

void LeaveOncePerShow::NewShow() {
    ++show_;
    asked_ = false;
}

void LeaveOncePerShow::Leave(engine::Component& owner, bool& reported,
                             std::function<void()> leave) {
    if (asked_) return;
    asked_ = true;
    const std::uint32_t show = show_;
    // This object lives inside its owner: reachable as long as the owner is.
    engine::Ref<engine::Component> alive(&owner);
    ShowInterstitial(owner.scene(), reported, [this, alive, show, leave = std::move(leave)] {
        if (!alive.get() || show_ != show) return;
        ++show_;
        leave();
    });
}

}  // namespace game
