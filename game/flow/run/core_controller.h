#pragma once
// Plays one level at a time: builds it when warmed up for a level index (its sections, the
// first section's ground, the player), starts play, moves from section to section and ends
// the run with a win or a game over. Everything it creates lives under `dynamicCont` until
// the next warm-up. The rest of the game follows it through its events.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/random.h"
#include "game/config/core_behaviour.h"
#include "game/flow/run/core_currencies_controller.h"
#include "game/flow/run/game_state_type.h"
#include "game/flow/run/run_enemies.h"
#include "game/flow/run/run_player.h"
#include "game/flow/run/score_controller.h"
#include "game/level/section.h"

namespace game {

class CoreController : public CoreBehaviour {
public:
    CoreController();
    ~CoreController() override;

    // The configuration set in the scene. When set, it is what CoreDef() answers from
    // creation on; when empty, the configuration found through the provider serves.
    engine::AssetRef<game::CoreDef> def;
    // Told about each new player.
    engine::Ref<RunCamera> cameraController;
    // The enemy controller, set up with this controller at creation.
    engine::Ref<RunEnemies> aiController;
    engine::Ref<ScoreController> scoreController;
    engine::Ref<engine::GameObject> dynamicCont;

    engine::Event<> onWarmup;
    engine::Event<> onGameStarted;
    engine::Event<> onGameWon;
    engine::Event<> onGameOver;
    engine::Event<> onSectionCompleted;
    engine::Event<> onSectionChanged;
    engine::Event<> onRevive;
    engine::Event<Section&> onSectionCreated;

    // Debug override of the next level's middle part; cleared once used.
    std::vector<SectionTemplate> debugForcedLevel;
    // Debug override of the next level as a whole: this section alone, without the opening or
    // the closing section; cleared once used.
    SectionTemplate debugOnlySection;
    CoreCurrenciesController currenciesController;
    // Every section draw of every level comes from this generator, seeded from the clock.
    engine::SeededRandom random;
    FiniteStateMachine<GameStateType> GameStateMachine;
    GameStateType GS_WARMUP;
    GameStateType GS_STARTED;
    GameStateType GS_SECTION_ENDING;
    GameStateType GS_SECTION_TRANSTION;
    GameStateType GS_WON;
    GameStateType GS_GAME_OVER;
    bool debugInvinciblePlayer = false;
    // The water of the most recently created section.
    engine::Ref<engine::GameObject> water;

    Section* CurrentSection() const { return currentSection_.get(); }
    int CurrentSectionIndex() const { return currentSectionIndex_; }
    std::int64_t CurrentLevelIdx() const { return currentLevelIdx_; }
    // The character created at the last warm-up (a Player), or null.
    RunPlayer* CurrentPlayer() const { return currentPlayer_.get(); }
    const std::vector<SectionTemplate>& CurrentLevelPrefabs() const { return currentLevelPrefabs_; }
    bool ReviveDone() const { return reviveDone_; }

    // Builds the level of this index (GS_WARMUP).
    void Warmup(std::int64_t levelIdx);
    // onGameStarted, then GS_STARTED.
    void Go();
    void Restart();
    void GenerateLevel();
    bool CanRevive() const { return !reviveDone_; }
    void Revive();
    // The current state's input receiver: the player in GS_STARTED, none otherwise.
    IInputsListener* GetCurrentInputsListener() const;

    // The player's onWin and onDie lead here.
    void Win();
    void GameOver();
    // A target of the section was hit: a point of score and of currency; the section ends
    // when no other target of the same kind remains in it.
    template <class Target>
    void OnHitTarget(Target& target);
    void EndSection();

    void visitFields(engine::FieldVisitor& v) override;
    void onCreate() override;
    void update() override;

private:
    void EnterWarmup();
    void Cleanup();
    Section* CreateSection(const SectionTemplate& section);
    bool CreateCurrentSection();
    bool CreatePlayer();
    void EnterGame();
    void UpdateSectionEnding();
    void NextSection();
    void EnterSectionTransition();
    void UpdateSectionTransition();
    void EnterWon();
    void EnterGameOver();
    void incHitScore(engine::Transform& from);
    // One info line for each change of run state: what happened, the level, the game time and
    // the score ("run: won level 3 at 24.5 s, score 4").
    void logRunState(std::string_view what) const;

    std::int64_t currentLevelIdx_ = 0;
    int currentSectionIndex_ = 0;
    engine::Ref<Section> currentSection_;
    engine::Ref<RunPlayer> currentPlayer_;
    std::vector<SectionTemplate> currentLevelPrefabs_;
    bool reviveDone_ = false;
};

template <class Target>
void CoreController::OnHitTarget(Target& target) {
    incHitScore(target.transform());
    Section* section = CurrentSection();
    if (!section) return;
    // The target just hit still counts.
    if (section->gameObject().template getComponentsInChildren<Target>().size() <= 1) EndSection();
}

}  // namespace game
