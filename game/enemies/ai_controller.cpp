/*
 * Runs on events: Setup hangs three listeners on the run, and they are meant to fire in the order
 * section created, warm-up, game started. Creation empties the registry before spawning, the
 * warm-up prepares and counts whatever is registered by then, and the start lets it act.
 * AIManager's CanUpdate is the switch between these phases. Kills come back through a listener on
 * each counted enemy's hit points, whose entry is kept in counted_.
 */
#include "game/enemies/ai_controller.h"

#include <vector>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "game/combat/damageable.h"
#include "game/combat/player.h"
#include "game/enemies/ai.h"
#include "game/enemies/ai_manager.h"
#include "game/enemies/ai_spawner.h"
#include "game/flow/run/core_controller.h"
#include "game/flow/run/score_controller.h"
#include "game/level/section.h"

namespace game {

void AIController::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "AiToKillLevel", AiToKillLevel, engine::kFieldRuntime);
    engine::visit(v, "AiKilledLevel", AiKilledLevel, engine::kFieldRuntime);
    engine::visit(v, "debugInvincibleAis", debugInvincibleAis);
}

CoreController* AIController::core() const {
    return core_.get();
}

void AIController::Setup(CoreController& core) {
    core_ = engine::Ref<CoreController>(core);
    counted_.reserve(AIManager::kReservedAis);
    core.onSectionCreated.addListener(*this,
                                      [this](Section& section) { OnSectionCreated(section); });
    core.onWarmup.addListener(*this, [this] { SetupAis(); });
    core.onGameStarted.addListener(*this, [this] { StartAis(); });
}

void AIController::StopEnemies() {
    if (AIManager* manager = AIManager::Instance(scene())) manager->CanUpdate = false;
}

void AIController::OnSectionCreated(Section& section) {
    AIManager* manager = AIManager::Instance(scene());
    if (manager) manager->Clear();
    std::vector<AiSpawner*> spawners;
    section.gameObject().getComponentsInChildren(spawners);
    for (AiSpawner* spawner : spawners) spawner->Spawn();
}

void AIController::SetupAis() {
    // Zeroed before the loop below, because RegisterAiToKill raises the total once per enemy.
    // Without a registry both counts stay at zero.
    AiToKillLevel = 0;
    AiKilledLevel = 0;
    forgetCounted();
    AIManager* manager = AIManager::Instance(scene());
    if (!manager) return;
    CoreController* run = core_.get();
    Player* player = run ? dynamic_cast<Player*>(run->CurrentPlayer()) : nullptr;
    manager->forEach([&](AI& ai) {
        if (player) ai.SetTarget(*player);
        if (Damageable* hp = ai.damageable.get()) hp->debugInvincible = debugInvincibleAis;
        RegisterAiToKill(ai);
    });
    // ForceUpdate ignores CanUpdate, so each enemy gets one update with its target already set;
    // then all wait for StartAis.
    manager->ForceUpdate();
    manager->CanUpdate = false;
}

void AIController::StartAis() {
    AIManager* manager = AIManager::Instance(scene());
    if (!manager) return;
    manager->CanUpdate = true;
    manager->forEach([](AI& ai) { ai.CanMove = true; });
}

void AIController::RegisterAiToKill(AI& ai) {
    Damageable* hp = ai.damageable.get();
    if (!hp) return;
    // The listener keeps the slot number, not a pointer to the entry, since a later push_back may
    // move the entries.
    const size_t slot = counted_.size();
    counted_.push_back({engine::Ref<AI>(ai), 0});
    // Once per enemy: a destroy fired again (a corpse destroyed once more) is not a kill.
    // The enemy is reached through its reference: its hit points may outlive it.
    counted_[slot].listener = hp->onDestroy.add(*this, [this, hp, slot] {
        hp->onDestroy.remove(counted_[slot].listener);
        counted_[slot].listener = 0;
        if (AI* killed = counted_[slot].ai.get()) OnKillAi(*killed);
    });
    ++AiToKillLevel;
}

// The level's count rises even when the run or its score controller is absent; only the score is
// then skipped.
void AIController::OnKillAi(AI& ai) {
    ++AiKilledLevel;
    CoreController* run = core_.get();
    if (ScoreController* score = run ? run->scoreController.get() : nullptr)
        score->IncScore(1, &ai.transform(), ScoreController::ScoreType::DEFAULT_SCORE);
}

// Listeners still set on living enemies come off before the list is cleared, because they find
// their entry by slot number. A zero id marks one that has already fired.
void AIController::forgetCounted() {
    for (const Counted& entry : counted_) {
        if (entry.listener == 0) continue;
        if (AI* ai = entry.ai.get())
            if (Damageable* hp = ai->damageable.get()) hp->onDestroy.remove(entry.listener);
    }
    counted_.clear();
}

}  // namespace game
