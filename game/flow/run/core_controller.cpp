/*
 * Runs a level as a state machine: warm-up, play, section ending, section transition, then won or
 * game over. onCreate ties actions to the states, after which most public calls just switch state
 * and the actions do the work. Warm-up empties dynamicCont, generates the list of section
 * templates, builds the first and places a player on it. Each finished section advances the index,
 * and running past the list's end wins the run. Setup problems are logged, and a run can go on
 * without score, water or player.
 */
#include "game/flow/run/core_controller.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "game/ambiance/ambiance_controller.h"
#include "game/config/core_def.h"
#include "game/level/ground_generator.h"
#include "game/level/level_generator.h"
#include "toolkit/core/pools_manager.h"

namespace game {
namespace {

std::int32_t clockSeed() {
    using namespace std::chrono;
    // The cast keeps the low 32 bits of the millisecond count, so seeds repeat only after about
    // 49.7 days of clock time.
    return static_cast<std::int32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::string levelText(std::int64_t levelIdx) {
    return "level " + std::to_string(levelIdx);
}

}  // namespace

CoreController::CoreController() : random(clockSeed()) {}
CoreController::~CoreController() = default;

void CoreController::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "def", def);
    engine::visit(v, "cameraController", cameraController);
    engine::visit(v, "aiController", aiController);
    engine::visit(v, "scoreController", scoreController);
    engine::visit(v, "dynamicCont", dynamicCont);
    engine::visit(v, "onRevive", onRevive);
    engine::visit(v, "debugInvinciblePlayer", debugInvinciblePlayer);
}

void CoreController::onCreate() {
    GameStateMachine.setTime(&time());
    GS_WARMUP.startAction = [this] { EnterWarmup(); };
    GS_STARTED.startAction = [this] { EnterGame(); };
    GS_STARTED.updateAction = [] {};  // nothing to do while playing
    // The player is looked up at each call because every warm-up replaces it; a pointer captured
    // here would go stale.
    GS_STARTED.getInputsListenerFunc = [this]() -> IInputsListener* { return CurrentPlayer(); };
    GS_SECTION_ENDING.startAction = [this] {
        logRunState("ending section " + std::to_string(currentSectionIndex_) + " of");
    };
    GS_SECTION_ENDING.updateAction = [this] { UpdateSectionEnding(); };
    GS_SECTION_TRANSTION.startAction = [this] { EnterSectionTransition(); };
    GS_SECTION_TRANSTION.updateAction = [this] { UpdateSectionTransition(); };
    GS_WON.startAction = [this] { EnterWon(); };
    GS_GAME_OVER.startAction = [this] { EnterGameOver(); };

    // Cached first, since CoreDef() is read on the next line and by the states' actions later.
    if (def) cacheCoreDef(def);
    if (const game::CoreDef* config = CoreDef()) currenciesController.Setup(config->currencies);
    if (!scoreController)
        engine::log::error(
            "CoreController: scoreController is not set, the run's score is not kept", this);
    if (RunEnemies* enemies = aiController.get()) enemies->Setup(*this);
}

void CoreController::update() {
    GameStateMachine.Update();
    // Development builds restart the level with the R key.
    if (engine::isDevelopmentBuild()) {
        const engine::Input* input = scene().service<engine::Input>();
        if (input && input->restartPressed()) Restart();
    }
}

void CoreController::Warmup(std::int64_t levelIdx) {
    // Stored before the state change, whose start action reads the index for the ambiance, the
    // section list and the logs.
    currentLevelIdx_ = levelIdx;
    GameStateMachine.SetState(&GS_WARMUP);
}

void CoreController::Go() {
    // Listeners hear of the start before the state changes, so before EnterGame calls the player's
    // StartGame.
    onGameStarted.invoke();
    GameStateMachine.SetState(&GS_STARTED);
}

void CoreController::Restart() {
    // The section list is generated anew and the random generator is not reseeded, so the same
    // index may yield other sections.
    Warmup(currentLevelIdx_);
    Go();
}

void CoreController::GenerateLevel() {
    const game::CoreDef* config = CoreDef();
    if (!config) {
        engine::log::error("CoreController: no configuration, " + levelText(currentLevelIdx_) +
                               " cannot be generated",
                           this);
        // The empty list makes CreateCurrentSection report and refuse index 0, which ends the
        // warm-up.
        currentLevelPrefabs_.clear();
    } else if (debugOnlySection) {
        currentLevelPrefabs_.assign(1, debugOnlySection);
    } else {
        LevelGenerator::GenerateLevel(*config, currentLevelIdx_, random,
                                      debugForcedLevel.empty() ? nullptr : &debugForcedLevel,
                                      currentLevelPrefabs_);
    }
    currentSectionIndex_ = 0;
    // Both debug choices serve a single generation; the next warm-up, Restart included, goes back
    // to the normal list unless they are set again.
    debugForcedLevel.clear();
    debugOnlySection.reset();
}

void CoreController::Revive() {
    reviveDone_ = true;
    // Done before onRevive is sent, so its listeners find the player already revived.
    if (RunPlayer* player = CurrentPlayer()) player->Revive();
    logRunState("revived in");
    onRevive.invoke();
}

IInputsListener* CoreController::GetCurrentInputsListener() const {
    const GameStateType* state = GameStateMachine.CurrentState();
    // Null means that nobody takes input: the state has no listener function or, while playing,
    // there is no player.
    if (!state || !state->getInputsListenerFunc) return nullptr;
    return state->getInputsListenerFunc();
}

void CoreController::Win() {
    GameStateMachine.SetState(&GS_WON);
}

void CoreController::GameOver() {
    GameStateMachine.SetState(&GS_GAME_OVER);
}

void CoreController::EndSection() {
    // Switched before the event, so listeners of onSectionCompleted already see the ending state.
    GameStateMachine.SetState(&GS_SECTION_ENDING);
    onSectionCompleted.invoke();
}

void CoreController::incHitScore(engine::Transform& from) {
    if (scoreController)
        scoreController->IncScore(1, &from, ScoreController::ScoreType::DEFAULT_SCORE);
    // Paid even when no scoreController is set, unlike the point above.
    currenciesController.WinCurrency(1, &from);
}

void CoreController::logRunState(std::string_view what) const {
    const std::int64_t score = scoreController ? scoreController->Score() : 0;
    // The fixed text takes 14 characters and the score at most 20, which leaves 29 for the time;
    // snprintf would cut a longer text off rather than overrun the buffer.
    char tail[64];
    std::snprintf(tail, sizeof tail, " at %.1f s, score %lld", static_cast<double>(time().time),
                  static_cast<long long>(score));
    engine::log::info("run: " + std::string(what) + " " + levelText(currentLevelIdx_) + tail, this);
}

// --- Warm-up ---

void CoreController::EnterWarmup() {
    logRunState("warming up");
    // Cleared before anything can fail, so an aborted warm-up leaves no section or player of the
    // previous level behind; buildGameScene reads the empty section as failure.
    currentSection_.reset();
    currentPlayer_.reset();
    if (!dynamicCont) {
        engine::log::error("CoreController: dynamicCont is not set, " +
                               levelText(currentLevelIdx_) + " cannot be built",
                           this);
        return;
    }
    // Comes after the check above because it dereferences dynamicCont.
    Cleanup();
    if (AmbianceController* ambiance = AmbianceController::Instance(scene()))
        ambiance->SetAmbianceIndex(static_cast<std::int32_t>(currentLevelIdx_), false, true);
    GenerateLevel();
    // A failure here or in CreatePlayer ends the warm-up without onWarmup being sent.
    if (!CreateCurrentSection()) return;
    if (!CreatePlayer()) return;
    onWarmup.invoke();
}

void CoreController::Cleanup() {
    if (scoreController) scoreController->Reset();
    currenciesController.Reset();
    engine::GameObject& container = *dynamicCont;
    // The children are gathered first because releasing one can take it out of the container,
    // which would shift the indexes during the loop.
    std::vector<engine::GameObject*> children;
    children.reserve(container.childCount());
    for (size_t i = 0; i < container.childCount(); ++i) children.push_back(&container.child(i));
    for (engine::GameObject* child : children) {
        if (child->isPendingDestroy()) continue;  // released by an earlier warm-up this frame
        // Pooled objects inside the child go back to their pools before the child itself is
        // released, or they would go with it.
        toolkit::PoolsManager::ReleaseAllPooledChildren(child->transform());
        toolkit::PoolsManager::ReleaseObject(*child);
    }
}

bool CoreController::CreateCurrentSection() {
    const size_t count = currentLevelPrefabs_.size();
    // For a list of 3 the valid indexes are 0 to 2; for an empty list there is none.
    if (currentSectionIndex_ < 0 || static_cast<size_t>(currentSectionIndex_) >= count) {
        engine::log::error("CoreController: " + levelText(currentLevelIdx_) +
                               " has no section at index " + std::to_string(currentSectionIndex_) +
                               " (its section list holds " + std::to_string(count) + ")",
                           this);
        currentSection_.reset();
        return false;
    }
    currentSection_ =
        CreateSection(currentLevelPrefabs_[static_cast<size_t>(currentSectionIndex_)]);
    return currentSection_.get() != nullptr;
}

Section* CoreController::CreateSection(const SectionTemplate& sectionTemplate) {
    if (!sectionTemplate) {
        engine::log::error(
            "CoreController: an empty section template in " + levelText(currentLevelIdx_), this);
        return nullptr;
    }
    engine::GameObject& object =
        engine::instantiate(*sectionTemplate, scene(), &dynamicCont->transform());
    Section* section = object.getComponent<Section>();
    if (!section) {
        engine::log::error(
            "CoreController: the template " + sectionTemplate.path() + " has no Section component",
            this);
        // Already created under dynamicCont, so it has to be removed again when it turns out not
        // to be a section.
        scene().destroy(object);
        return nullptr;
    }
    section->Setup(CoreDef());
    if (const GroundGenerator* ground = section->Ground(); ground && !ground->WinZone())
        engine::log::error("CoreController: the section " + object.name() +
                               " has no END tile, the run cannot be won",
                           this);
    object.transform().setPosition(engine::Vec3(0.0f));
    // Dropped first so that a section without water does not keep a reference to the previous
    // section's.
    water.reset();
    if (const game::CoreDef* config = CoreDef(); config && config->waterPrefab) {
        // A child of the section, so it goes away together with it.
        engine::GameObject& waterObject =
            engine::instantiate(*config->waterPrefab, scene(), &object.transform());
        waterObject.transform().setPosition(engine::Vec3(0.0f));
        water = engine::Ref<engine::GameObject>(waterObject);
    } else {
        engine::log::error("CoreController: the configuration has no waterPrefab, the section " +
                               object.name() + " gets no water",
                           this);
    }
    // Sent once the water is in place but before CreateCurrentSection stores the result: during
    // the event CurrentSection() is not yet this section, so listeners should use the argument.
    onSectionCreated.invoke(*section);
    return section;
}

bool CoreController::CreatePlayer() {
    // Relies on currentSection_ being set; EnterWarmup calls this only after CreateCurrentSection
    // has succeeded.
    GroundGenerator* ground = currentSection_->Ground();
    engine::Transform* start = ground ? ground->StartPos() : nullptr;
    if (!start) {
        engine::log::error("CoreController: the section " + currentSection_->gameObject().name() +
                               " has no START tile, the player cannot be placed",
                           this);
        // A missing START tile stops the warm-up, whereas a missing player prefab or component
        // below returns true and lets the run go on without a player.
        return false;
    }
    const game::CoreDef* config = CoreDef();
    if (!config || !config->player.prefab) {
        engine::log::error("CoreController: the configuration has no player prefab, " +
                               levelText(currentLevelIdx_) + " is played without a player",
                           this);
        return true;
    }
    // Placed under dynamicCont and not under the section, so the player outlives a section change
    // and is removed by the next Cleanup.
    engine::GameObject& object =
        engine::instantiate(*config->player.prefab, scene(), &dynamicCont->transform());
    object.transform().setPosition(start->position());
    RunPlayer* player = object.getComponent<RunPlayer>();
    if (!player) {
        engine::log::error("CoreController: the player prefab " + config->player.prefab.path() +
                               " has no Player component",
                           this);
        return true;
    }
    currentPlayer_ = engine::Ref<RunPlayer>(player);
    player->SetDebugInvincible(debugInvinciblePlayer);
    player->onWin.add(*this, [this] { Win(); });
    player->onDie.add(*this, [this] { GameOver(); });
    if (RunCamera* camera = cameraController.get()) camera->SetPlayer(*player);
    return true;
}

// --- Play ---

void CoreController::EnterGame() {
    engine::log::info("Enter Game", this);
    logRunState("playing");
    if (RunPlayer* player = CurrentPlayer()) player->StartGame();
}

void CoreController::UpdateSectionEnding() {
    const game::CoreDef* config = CoreDef();
    // Checked once per frame and strictly: with a duration of 1.5 seconds, a frame at exactly 1.5
    // still waits for the next one.
    if (config && GameStateMachine.GetCurrentStateDuration() > config->sectionEndingDuration)
        NextSection();
}

void CoreController::NextSection() {
    GameStateMachine.SetState(&GS_SECTION_TRANSTION);
}

void CoreController::EnterSectionTransition() {
    ++currentSectionIndex_;
    logRunState("entering section " + std::to_string(currentSectionIndex_) + " of");
    onSectionChanged.invoke();
    // With 3 sections, finishing the last raises the index from 2 to 3, which equals the count and
    // wins. This returns before the section is destroyed, because EnterWon still takes the win
    // zone from it.
    if (static_cast<size_t>(currentSectionIndex_) >= currentLevelPrefabs_.size()) {
        Win();
        return;
    }
    if (Section* previous = CurrentSection()) {
        // Pooled objects are handed back first, as destroying the section would take them along.
        toolkit::PoolsManager::ReleaseAllPooledChildren(previous->transform());
        scene().destroy(previous->gameObject());
    }
    CreateCurrentSection();
}

void CoreController::UpdateSectionTransition() {
    const game::CoreDef* config = CoreDef();
    // Going back to GS_STARTED runs EnterGame again, so the player's StartGame is called once for
    // each section played, not once per level.
    if (config && GameStateMachine.GetCurrentStateDuration() > config->sectionTransitionDuration)
        GameStateMachine.SetState(&GS_STARTED);
}

// --- Results ---

void CoreController::EnterWon() {
    logRunState("won");
    GroundGenerator* ground = currentSection_ ? currentSection_->Ground() : nullptr;
    engine::Transform* winZone = ground ? ground->WinZone() : nullptr;
    if (!winZone)
        engine::log::error(
            "CoreController: the current section has no END tile, the run's coins are paid "
            "out without a source",
            this);
    const std::int64_t score = scoreController ? scoreController->Score() : 0;
    // The whole score is paid as currency, on top of the 1 that incHitScore pays at each hit;
    // without a scoreController the amount is 0.
    currenciesController.WinCurrency(static_cast<int>(score), winZone);
    // Comes before onGameWon, so its listeners run after the enemies were told to stop.
    if (RunEnemies* enemies = aiController.get()) enemies->StopEnemies();
    engine::log::info("VICTORY", this);
    onGameWon.invoke();
}

void CoreController::EnterGameOver() {
    logRunState("lost");
    engine::log::info("GAME OVER", this);
    onGameOver.invoke();
}

}  // namespace game
