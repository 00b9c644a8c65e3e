/*
 * A win is added to the running total before it is announced, so a listener that reads the total
 * finds it included.
 */
#include "game/flow/run/core_currencies_controller.h"

namespace game {

void CoreCurrenciesController::Reset() {
    currenciesMultiplied_ = false;
    currenciesWon_ = 0;
}

void CoreCurrenciesController::WinCurrency(int count, engine::Transform* from) {
    currenciesWon_ += count;
    if (!onWinCurrencies.empty()) onWinCurrencies.invoke(count, from);
}

void CoreCurrenciesController::MultiplyCurrencies(engine::Transform* from) {
    if (currenciesMultiplied_) return;
    // With a multiplier of 3 and 10 won so far, this wins 20 more.
    WinCurrency((def_.currencyMultiplier - 1) * currenciesWon_, from);
    currenciesMultiplied_ = true;
    if (!onMultiplyCurrencies.empty()) onMultiplyCurrencies.invoke();
}

}  // namespace game
