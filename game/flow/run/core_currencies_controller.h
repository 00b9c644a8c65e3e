#pragma once
// The currency won during a run. Every win is announced at once so that it can be banked.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/config/core_currencies_def.h"

namespace engine {
class Transform;
}

namespace game {

class CoreCurrenciesController {
public:
    // (count, the world object the currency comes from)
    engine::Callback<int, engine::Transform*> onWinCurrencies;
    engine::Callback<> onMultiplyCurrencies;

    const CoreCurrenciesDef& Def() const { return def_; }
    void SetDef(const CoreCurrenciesDef& def) { def_ = def; }
    int CurrenciesWon() const { return currenciesWon_; }
    bool CurrenciesMultiplied() const { return currenciesMultiplied_; }

    void Setup(const CoreCurrenciesDef& def) { def_ = def; }
    void Reset();
    void WinCurrency(int count, engine::Transform* from);
    // Once per run: wins (currencyMultiplier - 1) times what was won so far, through the
    // normal win announcement.
    void MultiplyCurrencies(engine::Transform* from);

private:
    CoreCurrenciesDef def_;
    int currenciesWon_ = 0;
    bool currenciesMultiplied_ = false;
};

}  // namespace game
