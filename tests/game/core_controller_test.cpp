// The core controller's run: warm-up, go, section changes, win, game over and revive, with
// the order of their events, the timing of the section states, and failures that stop a
// warm-up cleanly.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "game/config/core_def.h"
#include "game/level/ground_generator.h"
#include "tests/game/game_world.h"

namespace {

using engine::log::Level;

// Wraps a real controller in a small world and writes what it raises into `events` as text, each
// entry ending with the run state at that moment. A test therefore checks the order of events and
// whether they come before or after a state change in one comparison. Tests clear `events` after
// their preparation so that only the step under test is compared.
class CoreControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        game_test::registerTypes();
        const std::string targets =
            R"({"name": "Target1", "components": [{"type": "TargetProbe"}]},
               {"name": "Target2", "components": [{"type": "TargetProbe"}]})";
        def = game_test::writeSmallGame(content, targets);
        // This section and the next are only written to the content folder. They are not in the
        // configuration's section list, so a test has to bring them in through `templ`.
        content.writeSection("sections/two.json", "Two", 1, {".E.", "###", ".S."}, targets);
        content.writeSection("sections/nostart.json", "NoStart", 1, {"#E#", "###"});
        // The timing test counts frames of 0.25 s against these two durations, so a change here
        // also changes its frame counts.
        def->sectionEndingDuration = 0.5f;
        def->sectionTransitionDuration = 1.0f;
        world = std::make_unique<game_test::GameWorld>(def, content.assets());
        core = world->core;
        // Listeners have to be in place before a test's first warm-up, or its events would be
        // missed.
        record();
    }
    // Gives null both when there is no player and when the player is not a probe, so tests assert
    // on it before they read through it.
    game_test::PlayerProbe* player() const {
        return dynamic_cast<game_test::PlayerProbe*>(core->CurrentPlayer());
    }
    engine::AssetRef<engine::Template> templ(const std::string& path) {
        return {content.assets().load<engine::Template>(path), path};
    }
    void record() {
        auto add = [this](engine::Event<>& event, std::string name) {
            // `name` is captured by value because the parameter is gone when `add` returns. The
            // suffix is worked out when the event fires, not at registration, and so shows the
            // state the listener would see.
            event.addListener(*core, [this, name] { events.push_back(name + stateSuffix()); });
        };
        add(core->onWarmup, "warmup");
        add(core->onGameStarted, "started");
        add(core->onGameWon, "won");
        add(core->onGameOver, "over");
        add(core->onSectionCompleted, "completed");
        add(core->onSectionChanged, "changed");
        add(core->onRevive, "revive");
        // This event carries the section, so it cannot go through `add`. The section's object name
        // becomes part of the entry, as in "created One @warmup".
        core->onSectionCreated.addListener(*core, [this](game::Section& s) {
            events.push_back("created " + s.gameObject().name() + stateSuffix());
        });
        core->currenciesController.onWinCurrencies.add(
            *core, [this](int count, engine::Transform* from) { wins.emplace_back(count, from); });
    }
    // Compares the current state's address with the controller's own state objects. " @none"
    // stands for no state yet as well as for a state not listed here.
    std::string stateSuffix() const {
        const auto* s = core->GameStateMachine.CurrentState();
        if (s == &core->GS_WARMUP) return " @warmup";
        if (s == &core->GS_STARTED) return " @started";
        if (s == &core->GS_SECTION_ENDING) return " @ending";
        if (s == &core->GS_SECTION_TRANSTION) return " @transition";
        if (s == &core->GS_WON) return " @won";
        if (s == &core->GS_GAME_OVER) return " @over";
        return " @none";
    }
    // Needs a target left in the current section, since the search result is dereferenced
    // unchecked. The hit is reported while the target is still alive. It is then destroyed at
    // once, so that a second call in the same frame finds the next target and not this one again.
    void hitTarget() {
        auto* target =
            core->CurrentSection()->gameObject().getComponentInChildren<game_test::TargetProbe>();
        core->OnHitTarget(*target);
        world->scene.destroyImmediate(target->gameObject());
    }

    // Members are destroyed in reverse order, so the world goes before the configuration and the
    // content it was built from. Keep `world` below both.
    game_test::TempContent content;
    std::shared_ptr<game::CoreDef> def;
    std::unique_ptr<game_test::GameWorld> world;
    // Borrowed from `world` and valid only as long as it lives.
    game::CoreController* core = nullptr;
    std::vector<std::string> events;
    std::vector<std::pair<int, engine::Transform*>> wins;  // run currency paid, and where from
};

TEST_F(CoreControllerTest, WarmupBuildsTheFirstSectionThenThePlayer) {
    // Score and currency are raised before the warm-up, so the zeros below show a reset and not
    // merely untouched counters.
    world->score->IncScore(4, nullptr, game::ScoreController::ScoreType::DEFAULT_SCORE);
    core->currenciesController.WinCurrency(3, nullptr);
    core->Warmup(0);
    EXPECT_EQ(events, (std::vector<std::string>{"created One @warmup", "warmup @warmup"}));
    EXPECT_EQ(world->score->Score(), 0);
    EXPECT_EQ(core->currenciesController.CurrenciesWon(), 0);
    ASSERT_NE(core->CurrentSection(), nullptr);
    EXPECT_EQ(core->CurrentSection()->transform().position(), engine::Vec3(0.0f));
    ASSERT_TRUE(core->water);
    EXPECT_EQ(core->water->transform().parent(), &core->CurrentSection()->transform());
    ASSERT_NE(player(), nullptr);
    EXPECT_EQ(player()->transform().position(),
              core->CurrentSection()->Ground()->StartPos()->position());
    // Pins the start tile's place in numbers. The check before it compares two values from the
    // running game and would still pass if both were wrong together.
    EXPECT_EQ(player()->transform().position(), engine::Vec3(3, 0, 1));
}

TEST_F(CoreControllerTest, WarmingUpAgainCleansUpAndRebuilds) {
    core->Warmup(0);
    world->frames(1);
    // Counted after one warm-up as the reference for the pool check at the end. Two more warm-ups
    // in a single frame can only leave this total unchanged if tiles return to the pool during the
    // warm-up, without waiting for the end of the frame.
    const int tilesMade =
        world->pools->GetPoolFromPrefab(*def->ground.tilePrefab).totalObjectsCount;
    events.clear();
    core->Warmup(0);
    core->Warmup(0);  // again in the same frame, while still in GS_WARMUP
    EXPECT_EQ(events, (std::vector<std::string>{"created One @warmup", "warmup @warmup",
                                                "created One @warmup", "warmup @warmup"}));
    world->frames(1);
    EXPECT_EQ(world->dynamic->childCount(), 2u);  // one section, one player
    // The tiles went back to their pool and were taken again.
    EXPECT_EQ(world->pools->GetPoolFromPrefab(*def->ground.tilePrefab).totalObjectsCount,
              tilesMade);
}

// A component on a section listens to the run; the next warm-up releases the section, which is
// destroyed at the end of the frame, and the warm-ups after that do not reach it.
TEST_F(CoreControllerTest, AListenerGoesWithItsSection) {
    struct WarmupCounter : engine::Component {
        int heard = 0;
        // Points at a local of the test, because `heard` is destroyed along with the component and
        // cannot be read after the section is gone.
        int* total = nullptr;
    };
    core->Warmup(0);
    // Taken before the counter is added, so a return to this number shows that its listener was
    // removed and the others were kept.
    const size_t listeners = core->onWarmup.listenerCount();
    int total = 0;
    auto& counter = core->CurrentSection()->gameObject().addComponent<WarmupCounter>();
    counter.total = &total;
    // The component is passed as the listener's owner, which ties the registration to its life.
    // The lambda holds a bare reference to it and must not run after that.
    core->onWarmup.addListener(counter, [&counter] {
        ++counter.heard;  // freed memory once the section is gone
        ++*counter.total;
    });
    core->Warmup(0);
    EXPECT_EQ(total, 1) << "released, the section lives until the end of the frame";
    world->frames(1);
    EXPECT_EQ(core->onWarmup.listenerCount(), listeners);
    core->Warmup(0);
    EXPECT_EQ(total, 1);
}

TEST_F(CoreControllerTest, GoRaisesStartedBeforeEnteringPlay) {
    core->Warmup(0);
    events.clear();
    engine::log::Capture capture;
    core->Go();
    // The suffix is the point here: the event is raised while the state is still the warm-up, so a
    // listener that reads the state does not see play yet. Only after `Go` returns is the state
    // GS_STARTED.
    EXPECT_EQ(events, std::vector<std::string>{"started @warmup"});
    EXPECT_EQ(core->GameStateMachine.CurrentState(), &core->GS_STARTED);
    EXPECT_TRUE(capture.contains(Level::Info, "Enter Game"));
}

TEST_F(CoreControllerTest, WinPaysTheScoreOutFromTheWinZone) {
    core->Warmup(0);
    core->Go();
    // Raising the score directly pays no currency, so the single entry in `wins` is the payout
    // made by the win.
    world->score->IncScore(7, nullptr, game::ScoreController::ScoreType::DEFAULT_SCORE);
    events.clear();
    engine::log::Capture capture;
    core->Win();
    // Unlike the start event, this one is raised after the state has changed.
    EXPECT_EQ(events, std::vector<std::string>{"won @won"});
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_EQ(wins[0].first, 7);
    EXPECT_EQ(wins[0].second, core->CurrentSection()->Ground()->WinZone());
    // Compares the whole list of Info lines, so an additional Info line during a win fails the
    // test. The time is 0.0 s because no frame has run since the warm-up.
    EXPECT_EQ(capture.texts(Level::Info),
              (std::vector<std::string>{"run: won level 0 at 0.0 s, score 7", "VICTORY"}));
    EXPECT_EQ(core->GetCurrentInputsListener(), nullptr);
}

TEST_F(CoreControllerTest, ASectionWithoutEndIsReportedAndItsWinStillPaysTheCoins) {
    content.writeSection("sections/noend.json", "NoEnd", 1, {"###", "#S#"});
    // Replaces the whole section list, so that the draw can only give the section without an end.
    def->sections = {templ("sections/noend.json")};
    engine::log::Capture capture;
    core->Warmup(0);
    EXPECT_EQ(capture.texts(Level::Error),
              std::vector<std::string>{
                  "CoreController: the section NoEnd has no END tile, the run cannot be won"});
    EXPECT_NE(core->CurrentPlayer(), nullptr);  // the warm-up goes on
    core->Go();
    world->score->IncScore(5, nullptr, game::ScoreController::ScoreType::DEFAULT_SCORE);
    capture.clear();
    core->Win();
    EXPECT_TRUE(capture.contains(Level::Error,
                                 "CoreController: the current section has no END tile, the run's "
                                 "coins are paid out without a source"));
    // The full score of 5 is still paid, once, with null as its source. Listeners of this event
    // therefore have to accept a null transform.
    EXPECT_EQ(wins, (std::vector<std::pair<int, engine::Transform*>>{{5, nullptr}}));
}

TEST_F(CoreControllerTest, GameOverAndReviveKeepTheRunWhereItIs) {
    core->Warmup(0);
    core->Go();
    events.clear();
    engine::log::Capture capture;
    core->GameOver();
    EXPECT_TRUE(capture.contains(Level::Info, "GAME OVER"));
    EXPECT_TRUE(core->CanRevive());
    // Reviving does not resume play by itself: its event is raised in the game-over state, and
    // `Go` has to follow.
    core->Revive();
    EXPECT_FALSE(core->CanRevive());
    EXPECT_EQ(events, (std::vector<std::string>{"over @over", "revive @over"}));
    core->Go();  // play resumes in the same section, without a warm-up
    EXPECT_EQ(core->GameStateMachine.CurrentState(), &core->GS_STARTED);
    // A new warm-up does not give the revive back, which is why this second game over cannot be
    // revived.
    core->Warmup(0);
    core->GameOver();
    EXPECT_FALSE(core->CanRevive());  // one revive for the app's life
}

TEST_F(CoreControllerTest, OnlyPlayHasAnInputReceiver) {
    EXPECT_EQ(core->GetCurrentInputsListener(), nullptr);  // no state yet
    core->Warmup(0);
    EXPECT_EQ(core->GetCurrentInputsListener(), nullptr);
    core->Go();
    EXPECT_EQ(core->GetCurrentInputsListener(), player());
    core->GameOver();
    EXPECT_EQ(core->GetCurrentInputsListener(), nullptr);
}

TEST_F(CoreControllerTest, SectionStatesLastStrictlyLongerThanTheirDurations) {
    // Forcing the list fixes both the order and the number of sections, so the test knows which
    // one comes next and which is the last.
    def->levels[0].forcedSections = {templ("sections/one.json"), templ("sections/two.json")};
    core->Warmup(0);
    core->Go();
    // A frame of play before the hits, so that a timer wrongly counting from the start of play
    // would end the section a frame early below.
    world->frames(1, 0.25f);
    events.clear();
    hitTarget();  // one target left: nothing ends
    EXPECT_TRUE(events.empty());
    hitTarget();
    EXPECT_EQ(events, std::vector<std::string>{"completed @ending"});
    world->frames(2, 0.25f);  // exactly 0.5 s: still ending
    EXPECT_EQ(core->GameStateMachine.CurrentState(), &core->GS_SECTION_ENDING);
    // The third frame brings the time to 0.75 s, which is more than 0.5 s. The next section is
    // already the current one when the transition begins.
    world->frames(1, 0.25f);
    EXPECT_EQ(core->GameStateMachine.CurrentState(), &core->GS_SECTION_TRANSTION);
    EXPECT_EQ(core->CurrentSectionIndex(), 1);
    EXPECT_EQ(core->CurrentSection()->gameObject().name(), "Two");
    world->frames(4, 0.25f);  // exactly 1 s
    EXPECT_EQ(core->GameStateMachine.CurrentState(), &core->GS_SECTION_TRANSTION);
    // The fifth frame reaches 1.25 s, more than 1 s. The frame that entered the transition does
    // not count towards it, otherwise play would have resumed one frame earlier.
    world->frames(1, 0.25f);
    EXPECT_EQ(core->GameStateMachine.CurrentState(), &core->GS_STARTED);
    EXPECT_EQ(world->liveChildren(), 2u);  // the first section is gone, the player stayed
    EXPECT_EQ(world->score->Score(), 2);

    events.clear();
    hitTarget();
    hitTarget();
    // After the last section the third frame does everything: the ending runs out at 0.75 s, the
    // change is raised in the transition state and the win follows at once, without waiting for
    // the transition's 1 s.
    world->frames(3, 0.25f);
    EXPECT_EQ(events,
              (std::vector<std::string>{"completed @ending", "changed @transition", "won @won"}));
    // Four hits over two sections paid 4 coins and made a score of 4, which the win pays out on
    // top, giving 8.
    EXPECT_EQ(core->currenciesController.CurrenciesWon(), 4 + 4);  // a coin per hit, then the score
}

TEST_F(CoreControllerTest, DebugOverrideServesOneWarmup) {
    core->debugForcedLevel = {templ("sections/two.json")};
    core->Warmup(0);
    EXPECT_EQ(game::sectionName(core->CurrentLevelPrefabs().at(0)), "Two");
    // The warm-up empties the list it used, so the next one draws from the configuration again and
    // gets "One".
    EXPECT_TRUE(core->debugForcedLevel.empty());
    core->Warmup(0);
    EXPECT_EQ(game::sectionName(core->CurrentLevelPrefabs().at(0)), "One");
}

// A level of one section alone: no opening before it and no closing after it, for one warm-up.
TEST_F(CoreControllerTest, AnOnlySectionIsTheWholeLevelOfOneWarmup) {
    content.writeSection("sections/open.json", "Open", 0, {".E.", "###", ".S."});
    // An opening and a closing section are configured so that their absence from the one-section
    // level means something. The second warm-up shows the opening back in its place.
    def->initialSection = templ("sections/open.json");
    def->finalSection = templ("sections/open.json");
    core->debugOnlySection = templ("sections/two.json");
    core->Warmup(0);
    ASSERT_EQ(core->CurrentLevelPrefabs().size(), 1u);
    EXPECT_EQ(game::sectionName(core->CurrentLevelPrefabs()[0]), "Two");
    EXPECT_EQ(core->CurrentSection()->gameObject().name(), "Two");
    EXPECT_FALSE(core->debugOnlySection);
    core->Warmup(0);
    EXPECT_EQ(game::sectionName(core->CurrentLevelPrefabs().at(0)), "Open");
    EXPECT_GT(core->CurrentLevelPrefabs().size(), 1u);
}

TEST_F(CoreControllerTest, FailedWarmupsStopCleanlyAndTheNextOneWorks) {
    // Starts from a working level, so that the first failure below also has something to clean up.
    core->Warmup(0);
    events.clear();
    {
        engine::log::Capture capture;
        // Each block breaks one more part of the configuration, and the damage stays until it is
        // repaired further down. `events` is not cleared between the blocks either.
        def->sections.clear();
        core->Warmup(3);
        EXPECT_TRUE(capture.contains(
            Level::Error,
            "LevelGenerator: no section to draw for level 3: CoreDef.sections is empty"));
        EXPECT_TRUE(capture.contains(
            Level::Error,
            "CoreController: level 3 has no section at index 0 (its section list holds 0)"));
        EXPECT_TRUE(events.empty());  // no section, no onWarmup
        EXPECT_EQ(core->CurrentSection(), nullptr);
        EXPECT_EQ(world->liveChildren(), 0u);  // the previous level was cleaned up
    }
    {
        engine::log::Capture capture;
        def->sections = {templ("sections/nostart.json")};
        core->Warmup(0);
        EXPECT_TRUE(capture.contains(
            Level::Error,
            "CoreController: the section NoStart has no START tile, the player cannot be placed"));
        // The section is created before the missing start tile is noticed. No "warmup" entry
        // follows, because that event comes only once the player is placed.
        EXPECT_EQ(events, std::vector<std::string>{"created NoStart @warmup"});
        EXPECT_EQ(core->CurrentPlayer(), nullptr);
    }
    {
        engine::log::Capture capture;
        def->levels.clear();
        core->Warmup(0);
        EXPECT_TRUE(capture.contains(
            Level::Error,
            "CoreDef.GetLevel: the configuration has no level band (levels is empty)"));
    }
    events.clear();
    // `resize` adds a default-built band, not the one removed above, so its pool has to be filled
    // in again along with the section list.
    def->levels.resize(1);
    def->levels[0].randomDiffPool = {{1, 1}};
    def->sections = {templ("sections/one.json")};
    core->Warmup(0);
    world->frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"created One @warmup", "warmup @warmup"}));
    // One section and one player, counted after a frame has run: nothing of the failed warm-ups
    // remains.
    EXPECT_EQ(world->dynamic->childCount(), 2u);
    {
        engine::log::Capture capture;
        def->waterPrefab = {};
        core->Warmup(0);
        EXPECT_TRUE(capture.contains(
            Level::Error,
            "CoreController: the configuration has no waterPrefab, the section One gets no water"));
        EXPECT_FALSE(core->water);
        EXPECT_NE(core->CurrentPlayer(), nullptr);  // the warm-up goes on without water
    }
}

// A controller wired by hand below a configuration provider, created when `root` is activated.
class CoreControllerSetup : public ::testing::Test {
protected:
    CoreControllerSetup() {
        game_test::registerTypes();
        // Keeps components added below the root from being created right away, which leaves a test
        // time to set their fields. Creation then happens when the test activates the root.
        root.setActive(false);
    }
    // Puts the provider on the root and the controller on a child, so the controller can only find
    // it by looking upwards. Call it before activating the root.
    game::CoreController& controllerBelow(std::shared_ptr<game::CoreDef> provided) {
        root.addComponent<game::CoreDefProvider>().coreDef =
            engine::AssetRef<game::CoreDef>(std::move(provided), "config/provided.json");
        return scene.createObject("Core", &root).addComponent<game::CoreController>();
    }

    engine::Scene scene;
    // Initialised from `scene`, so it has to stay declared after it.
    engine::GameObject& root = scene.createObject("Game");
};

// The run-currency settings are found like every other read of the configuration: through
// the provider above the controller when its own `def` is left empty.
TEST_F(CoreControllerSetup, CurrencySettingsComeFromTheProviderWhenDefIsEmpty) {
    auto def = std::make_shared<game::CoreDef>();
    def->currencies.currencyMultiplier = 3;
    game::CoreController& core = controllerBelow(def);
    // Opened before the activation because the error is reported during it.
    engine::log::Capture capture;
    root.setActive(true);
    // Left unwired here; the missing score counter is reported once, at creation.
    EXPECT_EQ(capture.texts(Level::Error),
              std::vector<std::string>{
                  "CoreController: scoreController is not set, the run's score is not kept"});
    scene.frame(1.0f / 64);
    EXPECT_EQ(core.currenciesController.Def().currencyMultiplier, 3);
    core.currenciesController.WinCurrency(10, nullptr);
    core.currenciesController.MultiplyCurrencies(nullptr);
    // 10 coins times the provider's multiplier of 3.
    EXPECT_EQ(core.currenciesController.CurrenciesWon(), 30);
}

// A configuration set on the controller itself is the one every read goes through, even with
// a different one on the provider above.
TEST_F(CoreControllerSetup, ItsOwnDefIsTheConfigurationEveryReadUses) {
    auto provided = std::make_shared<game::CoreDef>();
    provided->currencies.currencyMultiplier = 2;
    // The two configurations differ on purpose: the provided one has a band, the controller's own
    // has none. The error about missing bands can then only come from reading the controller's
    // own.
    provided->levels = {game::LevelDef{}};
    auto own = std::make_shared<game::CoreDef>();
    own->currencies.currencyMultiplier = 3;
    game::CoreController& core = controllerBelow(provided);
    core.def = engine::AssetRef<game::CoreDef>(own, "config/core.json");
    engine::log::Capture capture;
    root.setActive(true);
    EXPECT_EQ(core.CoreDef(), own.get());
    EXPECT_EQ(core.currenciesController.Def().currencyMultiplier, 3);
    // Level generation reads the same configuration: only the provided one has a band.
    core.GenerateLevel();
    EXPECT_TRUE(capture.contains(
        Level::Error, "CoreDef.GetLevel: the configuration has no level band (levels is empty)"));
}

}  // namespace

namespace {

TEST_F(CoreControllerTest, TheRunCreatesItsPlayerAndDrivesIt) {
    auto& camera = world->root->addComponent<game_test::CameraProbe>();
    // Wired before the warm-up, since that is when the camera is handed the new player.
    core->cameraController = engine::Ref<game::RunCamera>(camera);
    core->debugInvinciblePlayer = true;
    core->Warmup(0);
    ASSERT_NE(player(), nullptr);
    EXPECT_TRUE(player()->invincible);
    EXPECT_EQ(camera.players, std::vector<game::RunPlayer*>{player()});
    // The warm-up only creates the player; `Go` is what starts it.
    EXPECT_EQ(player()->started, 0);
    core->Go();
    EXPECT_EQ(player()->started, 1);
    player()->onDie.invoke();  // the player's death is the run's game over
    EXPECT_EQ(core->GameStateMachine.CurrentState(), &core->GS_GAME_OVER);
    core->Revive();
    EXPECT_EQ(player()->revived, 1);
    core->Go();
    player()->onWin.invoke();
    EXPECT_EQ(core->GameStateMachine.CurrentState(), &core->GS_WON);

    // Each warm-up makes a new player for the camera.
    game_test::PlayerProbe* first = player();
    core->Warmup(0);
    EXPECT_NE(player(), first);
    EXPECT_EQ(camera.players.size(), 2u);
    EXPECT_EQ(camera.players.back(), player());
}

TEST_F(CoreControllerTest, EachChangeOfRunStateIsALogLine) {
    engine::log::Capture capture;
    core->Warmup(2);
    // The clock of the log lines runs during the warm-up too, so play starts at 1.0 s. The 32
    // frames further down add half a second, which gives the 1.5 s of the loss and the revive.
    world->frames(64);  // one second
    core->Go();
    world->score->IncScore(4, nullptr, game::ScoreController::ScoreType::DEFAULT_SCORE);
    world->frames(32);
    core->GameOver();
    core->Revive();
    std::vector<std::string> runLines;
    // Other Info lines such as "GAME OVER" are captured as well. Searching backwards from position
    // 0 matches only lines that begin with the prefix.
    for (const std::string& line : capture.texts(Level::Info))
        if (line.rfind("run: ", 0) == 0) runLines.push_back(line);
    EXPECT_EQ(runLines, (std::vector<std::string>{
                            "run: warming up level 2 at 0.0 s, score 0",
                            "run: playing level 2 at 1.0 s, score 0",
                            "run: lost level 2 at 1.5 s, score 4",
                            "run: revived in level 2 at 1.5 s, score 4",
                        }));
}

TEST_F(CoreControllerTest, TheRestartKeyPlaysTheLevelAgain) {
    engine::Input input;
    // The input is registered twice: as a system, so that it takes part in the frames, and as a
    // service, so that it can be looked up by type.
    world->scene.addSystem(input);
    world->scene.setService<engine::Input>(&input);
    core->Warmup(4);
    core->Go();
    core->GameOver();
    events.clear();
    input.keyPress(engine::Key::Restart);
    world->frames(1);
    // One key press and one frame give both the warm-up and the start, with no separate `Go`. The
    // level stays 4 and does not fall back to the first.
    EXPECT_EQ(events, (std::vector<std::string>{"created One @warmup", "warmup @warmup",
                                                "started @warmup"}));
    EXPECT_EQ(core->GameStateMachine.CurrentState(), &core->GS_STARTED);
    EXPECT_EQ(core->CurrentLevelIdx(), 4);
    // `input` is a local and is destroyed before the fixture's world, so the scene must let go of
    // both pointers here. The checks above are EXPECTs, which do not leave the test early and skip
    // this.
    world->scene.removeSystem(input);
    world->scene.setService<engine::Input>(nullptr);
}

}  // namespace
