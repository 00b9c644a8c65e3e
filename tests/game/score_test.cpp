// The run's score and currency counters.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "game/flow/run/core_currencies_controller.h"
#include "game/flow/run/score_controller.h"

namespace {

// Three increases of 1 give a total of 3 and three events of 1. An event carries the single amount
// with the transform it came from, not the running total.
TEST(ScoreControllerTest, EachIncreaseIsAnnouncedAndResetIsSilent) {
    engine::Scene scene;
    engine::GameObject& object = scene.createObject("Score");
    auto& score = object.addComponent<game::ScoreController>();
    std::vector<int> amounts;
    score.onScore.addListener(
        score, [&](int amount, engine::Transform* from, game::ScoreController::ScoreType) {
            amounts.push_back(amount);
            EXPECT_EQ(from, &object.transform());
        });
    for (int i = 0; i < 3; ++i)
        score.IncScore(1, &object.transform(), game::ScoreController::ScoreType::DEFAULT_SCORE);
    EXPECT_EQ(score.Score(), 3);
    EXPECT_EQ(amounts, (std::vector<int>{1, 1, 1}));
    // 64-bit score, the event gets the amount cut to 32 bits.
    score.IncScore((std::int64_t(1) << 32) + 5, &object.transform(),
                   game::ScoreController::ScoreType::DEFAULT_SCORE);
    // The total keeps what the event loses: 3 + (2^32 + 5) = 2^32 + 8, while the listener is told
    // 5.
    EXPECT_EQ(score.Score(), (std::int64_t(1) << 32) + 8);
    EXPECT_EQ(amounts.back(), 5);
    score.Reset();
    EXPECT_EQ(score.Score(), 0);
    // Still the three 1s and the 5: a reset that raised an event would make it five.
    EXPECT_EQ(amounts.size(), 4u);
}

// The bonus is what multiplying adds, won * (multiplier - 1): with 3 and 10 that is 20, for a
// total of 30. It arrives through the same event as an ordinary win.
TEST(CoreCurrenciesControllerTest, MultiplyOncePerRunThroughTheNormalWin) {
    struct Case {
        int multiplier, won, announced, total;
    };
    engine::Scene scene;
    const engine::GameObject& listener = scene.createObject("Listener");
    // A multiplier of 1 adds nothing, yet it still announces a win of 0 and counts as multiplied.
    for (const Case c : {Case{3, 10, 20, 30}, Case{1, 10, 0, 10}}) {
        game::CoreCurrenciesController currencies;
        currencies.Setup(game::CoreCurrenciesDef{c.multiplier});
        std::vector<int> wins;
        int multiplied = 0;
        currencies.onWinCurrencies.add(
            listener, [&](int count, engine::Transform*) { wins.push_back(count); });
        currencies.onMultiplyCurrencies.add(listener, [&] { ++multiplied; });
        currencies.WinCurrency(c.won, nullptr);
        currencies.MultiplyCurrencies(nullptr);
        // The second call must change nothing, neither the wins, the total nor the number of
        // multiply events.
        currencies.MultiplyCurrencies(nullptr);
        EXPECT_EQ(wins, (std::vector<int>{c.won, c.announced}));
        EXPECT_EQ(currencies.CurrenciesWon(), c.total);
        EXPECT_TRUE(currencies.CurrenciesMultiplied());
        EXPECT_EQ(multiplied, 1);
        currencies.Reset();
        EXPECT_EQ(currencies.CurrenciesWon(), 0);
        EXPECT_FALSE(currencies.CurrenciesMultiplied());
    }
}

}  // namespace
