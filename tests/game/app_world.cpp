/*
 * Builds a playable app around the small test game and turns what it does into plain strings that
 * tests can compare. SetUp redirects the data folder and creates the world with its services. A
 * test may then write a save file before launch wires the app's components and activates them.
 * From there, listeners append to one shared event list and the recording analytics collects
 * reports; the take methods hand these over and empty them. TearDown must run before the fixture's
 * members are destroyed, because the world holds pointers to the mixer and analytics declared
 * after it.
 */
#include "tests/game/app_world.h"

#include "engine/platform/data_folder.h"
#include "sdk/ads/quill_ads_controller.h"
#include "sdk/ads/quill_ads_frequencies_manager.h"
#include "sdk/brio/meta_brio.h"
#include "sdk/brio/quill_brio_adapter.h"
#include "sdk/cohorts/toolkit_ab_cohort_provider.h"
#include "tests/support/test_folder.h"
#include "toolkit/device/vibration_manager.h"

namespace game_test {

FreshDataFolder::FreshDataFolder()
    : previous_(engine::dataFolder()), path_(testing_support::freshTestFolder("deflect-game-")) {
    // The previous folder was already read in the initializer list, so this switch cannot
    // overwrite what the destructor restores.
    engine::setDataFolder(path_);
}

FreshDataFolder::~FreshDataFolder() {
    engine::setDataFolder(previous_);
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

namespace {

void addSdk(GameWorld& world) {
    engine::GameObject& object = world.scene.createObject("Sdk", world.root);
    // Kept inactive until the adapter's references and the facade's source are set, so activation
    // finds them all in place.
    object.setActive(false);
    auto& adapter = object.addComponent<sdk::QuillBrioAdapter>();
    adapter.cohortProvider = &object.addComponent<sdk::ToolkitABCohortProvider>();
    adapter.quillAdsController = &object.addComponent<sdk::QuillAdsController>();
    adapter.quillAdsFrequenciesManager = &object.addComponent<sdk::QuillAdsFrequenciesManager>();
    object.addComponent<sdk::MetaBrio>().source = &adapter;
    object.setActive(true);
}

}  // namespace

engine::GameObject& addApp(GameWorld& world) {
    // A scene that already has the facade keeps it, so a second call adds only another app object.
    if (!sdk::MetaBrio::Instance(world.scene)) addSdk(world);
    engine::GameObject& object = world.scene.createObject("App", world.root);
    object.setActive(false);
    auto& saved = object.addComponent<game::SavedDataController>();
    auto& settings = object.addComponent<game::AppSettings>();
    settings.savedDataController = engine::Ref<game::SavedDataController>(saved);
    auto& app = object.addComponent<game::AppController>();
    app.coreGame = engine::Ref<game::CoreController>(world.core);
    app.savedDataController = engine::Ref<game::SavedDataController>(saved);
    auto& analytics = object.addComponent<game::AnalyticsController>();
    analytics.app = engine::Ref<game::AppController>(app);
    return object;
}

void AppTest::SetUp() {
    registerTypes();
    folder.emplace();
    testRoot = folder->path();
    dataDir = testRoot;
    // This switch is static and outlives a test, so it is set at both ends to keep one test's
    // settings from reaching the next.
    toolkit::VibrationManager::Enabled = true;
    world = std::make_unique<GameWorld>(writeSmallGame(content), content.assets());
    core = world->core;
    world->scene.setService<engine::AudioMixer>(&mixer);
    world->scene.setService<engine::Analytics>(&analytics);
    engine::GameObject& audioObject = world->scene.createObject("Audio", world->root);
    audio = &audioObject.addComponent<toolkit::AudioManager>();
    audio->sfxVolumeParamName = "SFXVolume";
    audio->musicVolumeParamName = "MusicVolume";
}

void AppTest::TearDown() {
    // The world goes first, while the data folder still exists and is still the current one.
    world.reset();
    folder.reset();
    toolkit::VibrationManager::Enabled = true;
}

void AppTest::launch() {
    engine::GameObject& object = addApp(*world);
    saved = object.getComponent<game::SavedDataController>();
    settings = object.getComponent<game::AppSettings>();
    settings->audioManager = engine::Ref<toolkit::AudioManager>(audio);
    app = object.getComponent<game::AppController>();

    // Listeners are attached before activation so that events raised during start-up are recorded
    // too.
    const auto add = [this](engine::Event<>& event, const char* name) {
        event.addListener(*app, [this, name] { events.emplace_back(name); });
    };
    add(saved->onStoredPlayerDataUpdated, "save");
    add(app->onCurrenciesChanged, "currencies");
    add(app->onLevelChanged, "level");
    add(app->onLevelCleared, "cleared");
    add(app->onBestScoreChanged, "best");
    add(app->onGameExited, "exited");
    object.setActive(true);
}

std::vector<std::string> AppTest::takeEvents() {
    std::vector<std::string> taken;
    taken.swap(events);
    return taken;
}

std::vector<std::string> AppTest::takeReports() {
    std::vector<std::string> reports;
    for (const auto& e : analytics.events) {
        if (e.kind != "progression") continue;
        reports.push_back(std::string(engine::progressionStatusName(e.status)) + " " + e.name);
        // A score of 0 is still printed, giving "complete game 0", while a report without a score
        // ends at its name.
        if (e.score) reports.back() += " " + std::to_string(*e.score);
    }
    // Events of other kinds, skipped above, are dropped here as well.
    analytics.events.clear();
    return reports;
}

std::string AppTest::saveText() const {
    return testing_support::fileText(saveFile());
}

void AppTest::writeSave(const std::string& text) const {
    testing_support::writeText(saveFile(), text);
}

bool AppTest::soundOn(const char* parameter) const {
    // Starts at a value other than the enabled level, so a failed lookup does not read as on.
    float decibels = 1;
    EXPECT_TRUE(mixer.getFloat(parameter, decibels)) << parameter;
    return decibels == toolkit::AudioManager::kEnabledDecibels;
}

void AppTest::score(int points) {
    world->score->IncScore(points, nullptr, game::ScoreController::ScoreType::DEFAULT_SCORE);
}

}  // namespace game_test
