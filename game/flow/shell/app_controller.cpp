/*
 * Ties the run to the player's saved progress: results of a run become saved counts, and the saved
 * level decides what is built next. onCreate subscribes to the core, and onStart then builds the
 * first level through StartUp. Quit and StartUp share exitTo, while Restart replays the core's own
 * level. Run results and debug changes fetch the record through inventory(), change it, save it
 * and only then raise their event, so listeners read the new count.
 */
#include "game/flow/shell/app_controller.h"

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/preferences.h"

namespace game {
namespace {

constexpr int kTargetFrameRate = 60;
constexpr int kDebugRichAmount = 100000;

// A level, a best score or a bank below 0 cannot be played or shown: each such count of the
// loaded record becomes 0, with one warning for them all. The rest of the record is kept.
void clampNegativeCounts(SavedDataInventory& counts) {
    const struct {
        const SavedDataTUType& type;
        const char* name;
    } checked[] = {{SavedDataTUType::LEVEL_IDX, "level"},
                   {SavedDataTUType::BEST_SCORE_DEFAULT, "best score"},
                   {SavedDataTUType::CURRENCY, "coins"}};
    // Collects what was wrong for the single warning: a level of -2 and coins of -5 give "level
    // -2, coins -5". It stays empty when no count is negative.
    std::string clamped;
    for (const auto& c : checked) {
        const std::int64_t count = counts.GetCount(c.type);
        if (count >= 0) continue;
        clamped +=
            (clamped.empty() ? "" : ", ") + std::string(c.name) + " " + std::to_string(count);
        // Changes the record in memory only; nothing is saved here.
        counts.SetCount(c.type, 0);
    }
    if (!clamped.empty())
        engine::log::warning("saved data: negative counts set to 0 (" + clamped + ")");
}

}  // namespace

void AppController::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "coreGame", coreGame);
    engine::visit(v, "savedDataController", savedDataController);
    engine::visit(v, "metaDef", metaDef);
    engine::visit(v, "onGameExited", onGameExited);
    engine::visit(v, "onCurrenciesChanged", onCurrenciesChanged);
    engine::visit(v, "onLevelChanged", onLevelChanged);
    engine::visit(v, "onLevelCleared", onLevelCleared);
    engine::visit(v, "onBestScoreChanged", onBestScoreChanged);
    engine::visit(v, "needRestart", needRestart, engine::kFieldRuntime);
}

// The operations buttons and debug panels call from scene data.
bool AppController::invoke(std::string_view method) {
    // Scene data holds these strings, so they must stay as they are even if a method is renamed.
    // An unknown name does nothing and returns false.
    if (method == "Quit") {
        Quit();
    } else if (method == "Go") {
        Go();
    } else if (method == "Restart") {
        Restart();
    } else if (method == "ResetData") {
        ResetData();
    } else if (method == "DebugNextLevel") {
        DebugNextLevel();
    } else if (method == "DebugRich") {
        DebugRich();
    } else if (method == "DebugPoor") {
        DebugPoor();
    } else {
        return false;
    }
    return true;
}

void AppController::onCreate() {
    scene().time().targetFrameRate = kTargetFrameRate;
    // Moved objects reach the physics world at its next step or an explicit synchronisation.
    if (auto* physics = scene().service<engine::PhysicsWorld>())
        physics->setAutoSyncTransforms(false);
    CoreController* core = coreGame.get();
    if (!core) {
        engine::log::error("AppController: coreGame is not set, nothing can be played", this);
        return;
    }
    core->onGameStarted.addListener(*this, [this] { OnGameStarted(); });
    core->onGameOver.addListener(*this, [this] { OnGameOver(); });
    core->onGameWon.addListener(*this, [this] { OnGameEnded(); });
    // The core announces each win as it happens, the multiplied one included, so the bank grows
    // during the run and a game over takes nothing back.
    core->currenciesController.onWinCurrencies.add(
        *this, [this](int count, engine::Transform* from) { OnWinCurrency(count, from); });
}

void AppController::onStart() {
    StartUp();
}

void AppController::update() {
    // The flag puts the restart off until this update, and several requests made before it lead to
    // a single restart.
    if (!needRestart) return;
    Restart();
    needRestart = false;
}

// Works once. A caller that passes a level before onStart decides the first level, and the call
// from onStart then does nothing; otherwise the saved level is built.
void AppController::StartUp(std::optional<std::int64_t> levelIdx) {
    if (startedUp_) return;
    // Set before exitTo, so that a listener of onGameExited calling StartUp again cannot start a
    // second build.
    startedUp_ = true;
    exitTo(levelIdx ? *levelIdx : GetPlayerLevel());
}

void AppController::Quit() {
    exitTo(GetPlayerLevel());
}

void AppController::exitTo(std::int64_t levelIdx) {
    // Listeners hear of the exit before the warm-up replaces what the last run created.
    onGameExited.invoke();
    if (CoreController* core = coreGame.get()) core->Warmup(levelIdx);
}

void AppController::Go() {
    if (CoreController* core = coreGame.get()) core->Go();
}

void AppController::Restart() {
    CoreController* core = coreGame.get();
    if (!core) return;
    // The level comes from the core because a win has already raised the saved one: after winning
    // level index 3, this plays 3 again while Quit would build the saved level. Go must follow the
    // warm-up, which creates the player and the ground.
    core->Warmup(core->CurrentLevelIdx());
    core->Go();
}

std::int64_t AppController::GetPlayerLevel() {
    return savedCount(SavedDataTUType::LEVEL_IDX);
}

std::int64_t AppController::GetBestScore() {
    return savedCount(SavedDataTUType::BEST_SCORE_DEFAULT);
}

std::int64_t AppController::GetCurrencies() {
    return savedCount(SavedDataTUType::CURRENCY);
}

std::int64_t AppController::savedCount(const SavedDataTUType& type) {
    const SavedDataInventory* counts = inventory();
    // Without a saved record every count reads as 0, so the first level is still built and can be
    // played.
    return counts ? counts->GetCount(type) : 0;
}

void AppController::SetInvincibleAis(bool invincible) {
    CoreController* core = coreGame.get();
    if (RunEnemies* enemies = core ? core->aiController.get() : nullptr)
        enemies->SetDebugInvincibleAis(invincible);
}

void AppController::SetInvinciblePlayer(bool invincible) {
    if (CoreController* core = coreGame.get()) core->debugInvinciblePlayer = invincible;
}

void AppController::ResetData() {
    engine::preferences(scene()).deleteAll();
    if (SavedDataController* saved = savedDataController.get()) saved->ResetData();
    onCurrenciesChanged.invoke();
    onLevelChanged.invoke();
    // Comes last because it reads the player's level, which has to be the one left by the reset.
    Quit();
}

void AppController::DebugNextLevel() {
    SavedDataInventory* counts = inventory();
    if (!counts) return;
    counts->AddReward(SavedDataTUType::LEVEL_IDX, 1);
    save();
    onLevelChanged.invoke();
    // Reads the level just raised and warms it up, so the jump shows at once.
    Quit();
}

void AppController::DebugRich() {
    // Goes straight to the bank; the run's own total of currency won does not change, so a later
    // multiplication ignores it.
    WinCurrencies(kDebugRichAmount);
}

void AppController::DebugPoor() {
    SavedDataInventory* counts = inventory();
    if (!counts) return;
    counts->SetCount(SavedDataTUType::CURRENCY, 0);
    save();
    onCurrenciesChanged.invoke();
}

// The run was won.
void AppController::OnGameEnded() {
    SavedDataInventory* counts = inventory();
    if (!counts) return;
    counts->AddReward(SavedDataTUType::LEVEL_IDX, 1);
    // Saves on its own only when the score is a new best, so the save below is still needed for
    // the level. onLevelCleared follows both, and its listeners find the level and best score up
    // to date.
    RegisterBestScore();
    save();
    onLevelCleared.invoke();
}

void AppController::OnGameOver() {
    // The saved level stays as it is after a lost run; only the best score can change.
    RegisterBestScore();
}

void AppController::RegisterBestScore() {
    CoreController* core = coreGame.get();
    SavedDataInventory* counts = inventory();
    if (!core || !counts || !core->scoreController) return;
    const std::int64_t score = core->scoreController->Score();
    // An equal score is no new best: with 12 stored, 12 changes nothing and raises no event, while
    // 13 is stored and announced.
    if (score <= counts->GetCount(SavedDataTUType::BEST_SCORE_DEFAULT)) return;
    counts->SetCount(SavedDataTUType::BEST_SCORE_DEFAULT, score);
    save();
    onBestScoreChanged.invoke();
}

void AppController::OnWinCurrency(int count, engine::Transform*) {
    WinCurrencies(count);
}

void AppController::WinCurrencies(int count) {
    SavedDataInventory* counts = inventory();
    if (!counts) return;
    counts->AddReward(SavedDataTUType::CURRENCY, count);
    // Saving with each win, not at the end of the run, keeps currency from being lost if the
    // program closes in the middle of a level.
    save();
    onCurrenciesChanged.invoke();
}

SavedDataInventory* AppController::inventory() {
    SavedDataController* saved = savedDataController.get();
    if (!saved) {
        engine::log::error("AppController: savedDataController is not set, progress is not kept",
                           this);
        return nullptr;
    }
    SavedDataInventory& counts = saved->SavedData().inventory;
    // The check runs at the first access, before the record is handed to a caller, so the reads
    // and changes made here start from counts that are not negative. The flag is set once and
    // later calls skip the check.
    if (!countsChecked_) {
        countsChecked_ = true;
        clampNegativeCounts(counts);
    }
    // Points into the controller's own record, so changes made through it take effect in memory at
    // once and need save() to be kept.
    return &counts;
}

// A failed save is logged by the controller; play goes on with the record in memory.
void AppController::save() {
    if (SavedDataController* saved = savedDataController.get()) saved->SaveData();
}

}  // namespace game
