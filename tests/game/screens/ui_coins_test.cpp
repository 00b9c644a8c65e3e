// The coin widget: the counter follows the saved total; an award's coins start spaced out (at
// most 24 of them), the first over the world point it was won at; one sound per award and one
// per arrival, also for pooled coins flying again; each coin bends its own curve only.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_layout.h"
#include "game/screens/ui_coins.h"
#include "tests/game/app_world.h"
#include "toolkit/ui/ui_utils.h"

namespace {

using toolkit::UIMoveToTarget;

// What the probes saw, in order: the test's own record.
struct Seen {
    std::vector<float> coinTimes;             // game time at each coin's appearance
    std::vector<engine::Vec3> coinPositions;  // its local position then
    std::map<std::string, int> sounds;        // plays by kind: "award", "arrival"
};
Seen* seen = nullptr;

// On the coin template: when and where each coin appears.
struct CoinProbe : engine::Component {
    void onEnable() override {
        seen->coinTimes.push_back(time().time);
        seen->coinPositions.push_back(transform().localPosition());
    }
};

// On the sound templates: each play activates a copy.
struct SoundProbe : engine::Component {
    std::string kind;
    void visitFields(engine::FieldVisitor& v) override { engine::visit(v, "kind", kind); }
    void onEnable() override { ++seen->sounds[kind]; }
};

constexpr float kFrame = 1.0f / 64.0f;
constexpr float kFlight = 0.5f;  // seconds a coin flies

class CoinsTest : public game_test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        static const bool registered = [] {
            engine::componentTypes().add<CoinProbe>("CoinProbe");
            engine::componentTypes().add<SoundProbe>("SoundProbe");
            return true;
        }();
        (void)registered;
        seen = &seen_;
        content.write("templates/coin.json", R"({"name": "Coin", "components": [
            {"type": "PooledObject"}, {"type": "ScreenRect"}, {"type": "CoinProbe"},
            {"type": "UIMoveToTarget", "animDuration": 0.5, "destroyOnEnd": true, "autoStart": false,
             "xCurve": [{"time": 0, "value": 0, "outTangent": 1}, {"time": 1, "value": 1, "inTangent": 1}]}]})");
        for (const char* kind : {"award", "arrival"})
            content.write(std::string("templates/sound_") + kind + ".json",
                          std::string(R"({"name": "Sound", "components": [
                {"type": "PooledObject"}, {"type": "AudioSource"}, {"type": "SFXInstance"},
                {"type": "SoundProbe", "kind": ")") +
                              kind + R"("}]})");
    }
    void TearDown() override {
        AppTest::TearDown();
        seen = nullptr;
    }

    // The widget on a canvas over the game, set up with the app; `from` stands 10 units in
    // front of the main camera.
    void build(float minDT = 0.1f, float groupDuration = 1.0f, engine::Vec3 delta = {0, 0, 0}) {
        launch();
        engine::Scene& scene = world->scene;
        scene.createObject("Camera").addComponent<engine::Camera>();
        engine::Canvas& canvas = scene.createObject("HUD").addComponent<engine::Canvas>();
        engine::layOutCanvas(canvas, {540, 960});
        engine::GameObject& widget = scene.createObject("Coins", &canvas.gameObject());
        widget.setActive(false);
        widget.addComponent<engine::ScreenRect>();
        engine::GameObject& label = scene.createObject("CoinsText", &widget);
        label.addComponent<engine::ScreenRect>();
        label.addComponent<engine::TextLabel>();
        counter = &label.addComponent<toolkit::UIIncrementableCounter>();
        counter->text = label.getComponent<engine::TextLabel>();
        engine::GameObject& target = scene.createObject("CoinTarget", &widget);
        target.addComponent<engine::ScreenRect>().anchoredPosition = {400, 800};
        popping = &scene.createObject("Popping", &widget);
        popping->addComponent<engine::ScreenRect>();
        coins = &widget.addComponent<game::UICoins>();
        coins->coinsCounter = counter;
        coins->poppingCurrencyPrefab = templ("templates/coin.json");
        coins->currencyTargetPos = target.getComponent<engine::ScreenRect>();
        coins->poppingCont = popping;
        coins->minPoppinCoinDT = minDT;
        coins->maxPoppingCoinGroupDuration = groupDuration;
        coins->maxPoppingCoinGroupDelta = delta;
        coins->collectCoinSFX.customPrefab = templ("templates/sound_award.json");
        coins->collectCoinDoneSFX.customPrefab = templ("templates/sound_arrival.json");
        widget.setActive(true);
        from = &scene.createObject("Enemy");
        from->transform().setPosition({2, 1, 10});
        coins->Setup(*app);
        world->frames(1, kFrame);
    }
    engine::AssetRef<engine::Template> templ(const std::string& path) {
        return {content.assets().load<engine::Template>(path), path};
    }
    void award(int count) { core->currenciesController.WinCurrency(count, &from->transform()); }
    // Where a coin placed over the world point `p` stands in the popping container.
    engine::Vec3 over(engine::Vec3 p) {
        engine::GameObject& probe = world->scene.createObject("Probe", popping);
        engine::ScreenRect& rect = probe.addComponent<engine::ScreenRect>();
        EXPECT_TRUE(toolkit::UIUtils::AlignToWorldPosition(p, rect));
        const engine::Vec3 at = probe.transform().localPosition();
        world->scene.destroyImmediate(probe);
        return at;
    }
    // The times the coins appeared, relative to `start`.
    std::vector<float> startsSince(float start) const {
        std::vector<float> out;
        for (float t : seen_.coinTimes) out.push_back(t - start);
        return out;
    }

    Seen seen_;
    toolkit::UIIncrementableCounter* counter = nullptr;
    engine::GameObject* popping = nullptr;
    engine::GameObject* from = nullptr;
    game::UICoins* coins = nullptr;
};

// Each coin appears within a frame after its planned start (its wait ends on the frame that
// reaches it; the first waits for the next frame).
void expectStarts(const std::vector<float>& starts, float spacing, size_t count) {
    ASSERT_EQ(starts.size(), count);
    for (size_t i = 0; i < count; ++i) {
        const float planned = spacing * static_cast<float>(i);
        EXPECT_GE(starts[i], planned - 1e-4f) << "coin " << i;
        EXPECT_LE(starts[i], planned + kFrame + 1e-4f) << "coin " << i;
    }
}

TEST_F(CoinsTest, TheCounterShowsTheSavedTotalAtOnceAndRollsToEachNewOne) {
    writeSave(R"({"inventory":{"keys":[{"type":0,"id":""}],"values":[40]},)"
              R"("vibrationEnabled":true,"audioEnabled":true})");
    build();
    EXPECT_EQ(counter->currentValue, 40) << "no roll at set-up";
    award(7);
    EXPECT_EQ(counter->targetValue, 47) << "the app banked the award and the counter follows";
    world->frames(60, kFrame);
    EXPECT_EQ(counter->currentValue, 47);
}

TEST_F(CoinsTest, AnAwardsCoinsStartSpacedWithinTheGroupDuration) {
    const struct {
        int count;
        float spacing;
    } cases[] = {
        {20, 0.05f},  // the group of 20 squeezed into 1 s
        {4, 0.1f},    // 1 / 4 = 0.25 is clamped down to the spacing of 0.1
        {1, 0.1f},
    };
    build();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        seen_ = {};
        const float start = world->scene.time().time;
        award(c.count);
        EXPECT_NEAR(coins->nextPoppingCoinMinTime - start, c.spacing * float(c.count), 1e-5f);
        world->frames(80, kFrame);
        expectStarts(startsSince(start), c.spacing, size_t(c.count));
    }
}

// Spacings that are not a number or negative count as 0 (all coins at the next frame), and an
// award from nowhere flies from where the pool puts the coins.
TEST_F(CoinsTest, BadSpacingsAndAnAwardFromNowhere) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float minDT;
        float groupDuration;
    } cases[] = {{nan, 1}, {-1, 1}, {0.1f, nan}, {0.1f, -3}};
    build();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minDT);
        SCOPED_TRACE(c.groupDuration);
        coins->minPoppinCoinDT = c.minDT;
        coins->maxPoppingCoinGroupDuration = c.groupDuration;
        coins->nextPoppingCoinMinTime = 0;
        seen_ = {};
        const float start = world->scene.time().time;
        coins->OnWinCurrency(5, nullptr);
        world->frames(2, kFrame);
        expectStarts(startsSince(start), 0, 5);
        for (const engine::Vec3& at : seen_.coinPositions) EXPECT_EQ(at, engine::Vec3(0.0f));
        world->frames(60, kFrame);
    }
}

TEST_F(CoinsTest, ASecondAwardQueuesBehindTheFirstGroup) {
    build();
    const float start = world->scene.time().time;
    award(3);
    award(2);
    world->frames(60, kFrame);
    expectStarts(startsSince(start), 0.1f, 5);
}

TEST_F(CoinsTest, OneAwardFliesAtMost24CoinsButTheCounterShowsItAll) {
    build();
    const float start = world->scene.time().time;
    award(1000);
    EXPECT_EQ(counter->targetValue, 1000);
    world->frames(120, kFrame);
    expectStarts(startsSince(start), 1.0f / 24.0f, 24);
    EXPECT_EQ(counter->currentValue, 1000);
}

TEST_F(CoinsTest, TheFirstCoinStartsOverTheWorldPointTheOthersNearIt) {
    build(0.1f, 1.0f, {1, 1, 1});
    const engine::Vec3 exact = over(from->transform().position());
    award(6);
    world->frames(40, kFrame);
    ASSERT_EQ(seen_.coinPositions.size(), 6u);
    EXPECT_NEAR(seen_.coinPositions[0].x, exact.x, 1e-3f);
    EXPECT_NEAR(seen_.coinPositions[0].y, exact.y, 1e-3f);
    // An offset of at most one unit on each axis, 9 to 11 units from the camera: within the
    // spread of the corners of that box on the screen.
    float spread = 0;
    for (float dx : {-1.0f, 1.0f})
        for (float dy : {-1.0f, 1.0f})
            for (float dz : {-1.0f, 1.0f}) {
                const engine::Vec3 corner =
                    over(from->transform().position() + engine::Vec3(dx, dy, dz));
                spread =
                    std::max({spread, std::abs(corner.x - exact.x), std::abs(corner.y - exact.y)});
            }
    bool moved = false;
    for (size_t i = 1; i < 6; ++i) {
        EXPECT_LE(std::abs(seen_.coinPositions[i].x - exact.x), spread + 1e-3f);
        EXPECT_LE(std::abs(seen_.coinPositions[i].y - exact.y), spread + 1e-3f);
        moved = moved || seen_.coinPositions[i] != seen_.coinPositions[0];
    }
    EXPECT_TRUE(moved) << "later coins start at random offsets";
}

TEST_F(CoinsTest, OneSoundPerAwardAndOnePerArrivalAlsoForReusedCoins) {
    build();
    award(0);
    world->frames(2, kFrame);
    EXPECT_EQ(seen_.sounds["award"], 1) << "an award of 0 still sounds";
    EXPECT_TRUE(seen_.coinTimes.empty());
    int arrivals = 0;
    // Five awards of two coins, each after the previous coins went back to the pool.
    for (int round = 0; round < 5; ++round) {
        award(2);
        world->frames(int((0.1f + kFlight) / kFrame) + 12, kFrame);
        arrivals += 2;
        EXPECT_EQ(seen_.sounds["arrival"], arrivals) << "round " << round;
        EXPECT_EQ(seen_.sounds["award"], round + 2);
    }
    EXPECT_EQ(seen_.coinTimes.size(), 10u);
    std::vector<toolkit::PooledObject*> copies;
    world->scene.findAll(copies, true);
    int coinCopies = 0;
    for (toolkit::PooledObject* copy : copies)
        if (copy->gameObject().name().starts_with("Coin_")) ++coinCopies;
    EXPECT_EQ(coinCopies, 2) << "the two pooled coins fly again";
}

// A coin kept at the target (not released at the end) ends both its moves: one sound still.
TEST_F(CoinsTest, ACoinKeptAtTheTargetSoundsOnce) {
    content.write("templates/kept_coin.json", R"({"name": "Kept", "components": [
        {"type": "PooledObject"}, {"type": "ScreenRect"},
        {"type": "UIMoveToTarget", "animDuration": 0.5, "autoStart": false}]})");
    build();
    coins->poppingCurrencyPrefab = templ("templates/kept_coin.json");
    award(1);
    world->frames(60, kFrame);
    EXPECT_EQ(seen_.sounds["arrival"], 1);
}

TEST_F(CoinsTest, ACoinsArcChangesItsOwnCurveOnly) {
    build();
    award(2);
    world->frames(10, kFrame);
    std::vector<UIMoveToTarget*> flying;
    popping->getComponentsInChildren(flying);
    ASSERT_EQ(flying.size(), 2u);
    const float first = flying[0]->xCurve.keys().back().inTangent;
    const float second = flying[1]->xCurve.keys().back().inTangent;
    EXPECT_GE(first, 0.0f);
    EXPECT_LE(first, 5.0f);
    EXPECT_NE(first, second) << "each coin draws its own arc";
    const auto source = content.assets().load<engine::Template>("templates/coin.json");
    EXPECT_EQ(source->root().getComponent<UIMoveToTarget>()->xCurve.keys().back().inTangent, 1.0f)
        << "the template keeps its curve";
    EXPECT_EQ(flying[0]->xCurve.keys().size(), 2u);
    EXPECT_EQ(flying[0]->xCurve.keys().front().outTangent, 1.0f);
}

TEST_F(CoinsTest, ADeactivatedWidgetDropsTheCoinsStillWaiting) {
    build();
    award(10);
    world->frames(3, kFrame);
    const size_t started = seen_.coinTimes.size();
    EXPECT_LT(started, 10u);
    coins->gameObject().setActive(false);
    world->frames(90, kFrame);
    EXPECT_EQ(seen_.coinTimes.size(), started);
}

}  // namespace
