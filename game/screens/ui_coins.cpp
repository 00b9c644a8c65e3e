/*
 * Keeps the coin counter in step with the app's currencies and sends coins flying to it when some
 * are won. Setup connects both: a currency change sets the counter's target, and a win starts one
 * routine per coin, each waiting for its turn. After the wait the routine takes a coin from the
 * pool, places it, marks it as flying and starts its move. The mark lets each flight play its
 * arrival sound once, although pooled coins are used again and again.
 */
#include "game/screens/ui_coins.h"

#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math_fields.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/random.h"
#include "game/flow/run/core_controller.h"
#include "game/flow/shell/app_controller.h"
#include "toolkit/core/pools_manager.h"
#include "toolkit/ui/ui_utils.h"

namespace game {
namespace {

// The in-tangent of the horizontal curve's last key is drawn from 0 to this: each coin takes
// its own arc.
constexpr float kMaxArc = 5.0f;

float drawAxis(float bound) {
    return engine::sharedRandom().range(-bound, bound);
}

}  // namespace

void UICoins::Setup(AppController& app) {
    appController = engine::Ref<AppController>(app);
    // Needs `appController`, so it comes after the line that sets it.
    RefreshCurrency();
    if (toolkit::UIIncrementableCounter* counter = coinsCounter.get())
        counter->Init(app.GetCurrencies());
    app.onCurrenciesChanged.addListener(*this, [this] { RefreshCurrency(); });
    CoreController* core = app.coreGame.get();
    // The counter is connected by now and keeps working without a core; only the flying coins are
    // missing.
    if (!core) {
        engine::log::error("UICoins: the app has no coreGame, won coins do not fly", this);
        return;
    }
    core->currenciesController.onWinCurrencies.add(
        *this, [this](int count, engine::Transform* from) { OnWinCurrency(count, from); });
}

void UICoins::RefreshCurrency() {
    AppController* app = appController.get();
    toolkit::UIIncrementableCounter* counter = coinsCounter.get();
    if (app && counter) counter->SetTargetValue(app->GetCurrencies());
}

void UICoins::OnWinCurrency(int count, engine::Transform* from) {
    // A negative count flies nothing and a large win is capped, so the number of coins on screen
    // need not match the sum won.
    const int flown = std::clamp(count, 0, kMaxFlyingCoins);
    // fmin and fmax: a spacing or duration that is not a number counts as 0.
    const float spacing = std::fmax(minPoppinCoinDT, 0.0f);
    float dt = spacing;
    // The group's duration is shared out, but never widens the spacing. With a duration of 1 and a
    // spacing of 0.2, ten coins come 0.1 apart, while two would get 0.5 and are held to 0.2.
    if (flown >= 2)
        dt = std::fmin(std::fmax(maxPoppingCoinGroupDuration / static_cast<float>(flown), 0.0f),
                       spacing);
    // The place is taken now: the object the coins come from may be gone when they start.
    const std::optional<engine::Vec3> at =
        from ? std::optional<engine::Vec3>(from->position()) : std::nullopt;
    // The first coin starts exactly at the source; the ones after it are scattered around it.
    engine::Vec3 offset(0.0f);
    for (int i = 0; i < flown; ++i) {
        const float now = time().time;
        // Coins queue behind those of an earlier win. At time 10, with the next free moment at
        // 10.3 and a step of 0.1, the delays are 0.3, 0.4 and 0.5.
        const float delay = now < nextPoppingCoinMinTime ? nextPoppingCoinMinTime - now : 0.0f;
        // The routine takes its arguments by value, so drawing the next offset does not disturb a
        // coin still waiting.
        startRoutine(popCoin(delay, at, offset));
        offset = {drawAxis(maxPoppingCoinGroupDelta.x), drawAxis(maxPoppingCoinGroupDelta.y),
                  drawAxis(maxPoppingCoinGroupDelta.z)};
        nextPoppingCoinMinTime = now + delay + dt;
    }
    // Played once per win, not once per coin.
    collectCoinSFX.Play(transform());
}

engine::Routine UICoins::popCoin(float delay, std::optional<engine::Vec3> from,
                                 engine::Vec3 offset) {
    co_await engine::waitSeconds(delay);
    // Looked up after the wait, since the container may have gone in the meantime.
    engine::GameObject* container = poppingCont.get();
    toolkit::UIMoveToTarget* coin =
        container ? toolkit::PoolsManager::InstantiatePrefab<toolkit::UIMoveToTarget>(
                        poppingCurrencyPrefab, &container->transform())
                  : nullptr;
    if (!coin) co_return;
    // The coin's own curve: its copy of the template's.
    const std::vector<engine::Keyframe>& keys = coin->xCurve.keys();
    if (!keys.empty()) {
        // Only the in-tangent of the copied key changes, so the curve still ends at the same time
        // and value.
        engine::Keyframe last = keys.back();
        last.inTangent = engine::sharedRandom().range(0.0f, kMaxArc);
        coin->xCurve.moveKey(static_cast<int>(keys.size()) - 1, last);
    }
    if (from)
        if (engine::ScreenRect* rect = coin->getComponent<engine::ScreenRect>())
            toolkit::UIUtils::AlignToWorldPosition(*from + offset, *rect);
    coin->target = currencyTargetPos;
    // Marked before activation, which starts a move of its own: arrived() ignores a coin that is
    // not marked, and a move ending at once would go unheard.
    track(*coin).flying = true;
    coin->gameObject().setActive(true);
    coin->StartMove();
}

UICoins::FlyingCoin& UICoins::track(toolkit::UIMoveToTarget& coin) {
    FlyingCoin* free = nullptr;
    for (FlyingCoin& entry : coins_) {
        if (entry.coin.get() == &coin) return entry;
        // The first entry whose coin is gone is remembered for reuse, so the list does not grow
        // each time the pool is replaced. The search goes on, as the coin may still have its own
        // entry further along.
        if (!free && !entry.coin) free = &entry;
    }
    // A coin new to this widget (the pool grew, or was cleared): listened to once for good.
    coin.onMoveDone.addListener(*this, [this, flown = engine::Ref<toolkit::UIMoveToTarget>(coin)] {
        if (toolkit::UIMoveToTarget* c = flown.get()) arrived(*c);
    });
    if (!free) free = &coins_.emplace_back();
    *free = {engine::Ref<toolkit::UIMoveToTarget>(coin), false};
    return *free;
}

void UICoins::arrived(toolkit::UIMoveToTarget& coin) {
    for (FlyingCoin& entry : coins_) {
        if (entry.coin.get() != &coin) continue;
        // Two moves run side by side (activation and StartMove): the first to end counts.
        if (entry.flying) {
            // Clearing the mark silences the second move's end; the coin's next flight sets it
            // again.
            entry.flying = false;
            collectCoinDoneSFX.Play(transform());
        }
        return;
    }
}

void UICoins::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "coinsCounter", coinsCounter);
    engine::visit(v, "poppingCurrencyPrefab", poppingCurrencyPrefab);
    engine::visit(v, "currencyTargetPos", currencyTargetPos);
    engine::visit(v, "poppingCont", poppingCont);
    engine::visit(v, "minPoppinCoinDT", minPoppinCoinDT);
    engine::visit(v, "maxPoppingCoinGroupDuration", maxPoppingCoinGroupDuration);
    engine::visit(v, "maxPoppingCoinGroupDelta", maxPoppingCoinGroupDelta);
    engine::visit(v, "collectCoinSFX", collectCoinSFX);
    engine::visit(v, "collectCoinDoneSFX", collectCoinDoneSFX);
    // The last two are marked as runtime fields because Setup and OnWinCurrency set them during
    // play.
    engine::visit(v, "appController", appController, engine::kFieldRuntime);
    engine::visit(v, "nextPoppingCoinMinTime", nextPoppingCoinMinTime, engine::kFieldRuntime);
}

}  // namespace game
