#pragma once
// The coin counter of the heads-up layer. The counter follows the saved coin total (it rolls to
// each new total the app saves); and whenever the run awards coins, coin sprites pop out over
// the spot of the 3D scene where they were won and fly to `currencyTargetPos`, started
// `minPoppinCoinDT` apart (closer for a large award, so that one group starts within
// `maxPoppingCoinGroupDuration`; a later award queues behind a group still starting), each
// from a random offset of up to `maxPoppingCoinGroupDelta` world units but the first. One
// sound per award, one per coin that arrives. The coins come from a pool, and one award
// flies at most kMaxFlyingCoins of them: a victory award as large as the score stays a short
// shower (the counter still shows the whole total).
//
//   {"type": "UICoins", "coinsCounter": "@CoinsText", "poppingCurrencyPrefab":
//    "templates/ui_coin.json", "currencyTargetPos": "@CoinTarget", "poppingCont": "@Popping",
//    "minPoppinCoinDT": 0.1, "maxPoppingCoinGroupDuration": 1,
//    "maxPoppingCoinGroupDelta": [0.5, 0.5, 0.5], "collectCoinSFX": {"clip": "audio/coin.json"}}
#include <optional>
#include <vector>

#include "engine/core/asset_ref.h"
#include "engine/core/assets.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/types.h"
#include "engine/ui/screen_rect.h"
#include "toolkit/device/sfx.h"
#include "toolkit/ui/ui_incrementable_counter.h"
#include "toolkit/ui/ui_move_to_target.h"

namespace engine {
class Transform;
}

namespace game {

class AppController;

class UICoins : public engine::Component {
public:
    // Coins flown for one award at most.
    static constexpr int kMaxFlyingCoins = 24;

    engine::Ref<toolkit::UIIncrementableCounter> coinsCounter;
    engine::AssetRef<engine::Template> poppingCurrencyPrefab;  // pooled, a UIMoveToTarget root
    engine::Ref<engine::ScreenRect> currencyTargetPos;
    engine::Ref<engine::GameObject> poppingCont;
    float minPoppinCoinDT = 0.1f;                 // seconds
    float maxPoppingCoinGroupDuration = 1.0f;     // seconds
    engine::Vec3 maxPoppingCoinGroupDelta{0.0f};  // world units, per axis
    toolkit::SFX collectCoinSFX;                  // once per award
    toolkit::SFX collectCoinDoneSFX;              // once per coin arrived
    engine::Ref<AppController> appController;
    float nextPoppingCoinMinTime = 0;  // game time

    // Once, by the heads-up layer: shows the total at once, then follows the app's saved total
    // and the run's coin awards.
    void Setup(AppController& app);
    // The counter rolls to the app's saved total.
    void RefreshCurrency();
    // The run won `count` coins at `from`.
    void OnWinCurrency(int count, engine::Transform* from);

    void visitFields(engine::FieldVisitor& v) override;

private:
    // A coin that this widget has flown: its arrival sounds once per flight.
    struct FlyingCoin {
        engine::Ref<toolkit::UIMoveToTarget> coin;
        bool flying = false;
    };

    // `from`: where the coin was won (none: it flies from where the pool puts it).
    engine::Routine popCoin(float delay, std::optional<engine::Vec3> from, engine::Vec3 offset);
    // The entry of this coin, made (and its arrival listened to) the first time it flies.
    FlyingCoin& track(toolkit::UIMoveToTarget& coin);
    void arrived(toolkit::UIMoveToTarget& coin);

    std::vector<FlyingCoin> coins_;
};

}  // namespace game
