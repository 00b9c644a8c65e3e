#pragma once
// The game-over screen: the run's score rolling up, the level, and either a revive offer paid
// by a rewarded video or the retry button. The offer is open for `duration` (the game's
// maxReviveDuration) seconds of unscaled time while no revive was used since the program
// started and a rewarded video is ready; its gauge falls from full to empty meanwhile and holds
// while a video is showing. A duration that is not above 0 opens no offer.
//
// Revive is taken once per offer: a second tap while the video shows, or a result arriving
// after the offer closed (no thanks, expiry, retry, a new game over), revives nothing. Retry
// leaves once per show, after the interstitial.
//
//   {"type": "UIGameOver", "scoreCounter": "@Score", "levelCounter": "@Level",
//    "retryCont": "@Retry", "respawnCont": "@Respawn", "respawnGauge": "@Countdown"}
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/screens/leave_once_per_show.h"
#include "game/screens/ui_menu.h"
#include "toolkit/ui/ui_incrementable_counter.h"
#include "toolkit/ui/ui_incrementable_gauge.h"

namespace game {

class UIGameOver : public UIMenu {
public:
    engine::Ref<toolkit::UIIncrementableCounter> scoreCounter;
    engine::Ref<toolkit::UIIncrementableCounter> levelCounter;
    engine::Ref<engine::GameObject> retryCont;
    engine::Ref<engine::GameObject> respawnCont;
    engine::Ref<toolkit::UIIncrementableGauge> respawnGauge;
    float showTime = 0;  // unscaled seconds
    float duration = 0;

    void Retry();
    void Revive();
    void NoThanks();
    // The revive offer is open.
    bool OfferOpen() const;
    // A rewarded video asked for by Revive has not answered yet.
    bool RewardedPending() const { return rewardedPending_; }

    void Show() override;
    void Hide() override;
    void update() override;

    void visitFields(engine::FieldVisitor& v) override;
    // "Retry", "Revive", "NoThanks" from data.
    bool invoke(std::string_view method) override;

private:
    void Quit();
    void ShowRespawn();
    void CloseRespawn();
    void OnRewardedResult(std::uint32_t offer, bool seen);

    std::uint32_t offer_ = 0;  // changes whenever an offer opens or closes
    bool rewardedPending_ = false;
    LeaveOncePerShow retry_;
};

}  // namespace game
