#pragma once
// Connects the enemy registry to the run: spawns a section's enemies when the section is
// created, gives them the player and counts them at the warm-up, starts them when play starts,
// and counts each kill into the score and the level's progress.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/flow/run/run_enemies.h"

namespace game {

class AI;
class CoreController;
class Section;

class AIController : public engine::Component, public RunEnemies {
public:
    // Enemies counted at the last warm-up, and those of them destroyed since.
    std::int32_t AiToKillLevel = 0;
    std::int32_t AiKilledLevel = 0;
    // Debug: enemies set up at the warm-up ignore damage.
    bool debugInvincibleAis = false;

    CoreController* core() const;

    // RunEnemies
    void Setup(CoreController& core) override;
    void StopEnemies() override;
    void SetDebugInvincibleAis(bool invincible) override { debugInvincibleAis = invincible; }
    std::int32_t ToKillInLevel() const override { return AiToKillLevel; }
    std::int32_t KilledInLevel() const override { return AiKilledLevel; }

    void OnSectionCreated(Section& section);
    void SetupAis();
    void StartAis();
    // Counts the enemy and listens for its destruction.
    void RegisterAiToKill(AI& ai);
    void OnKillAi(AI& ai);

    void visitFields(engine::FieldVisitor& v) override;

private:
    // A counted enemy and its kill listener, removed when it fires or at the next warm-up.
    struct Counted {
        engine::Ref<AI> ai;
        engine::CallbackId listener = 0;
    };
    void forgetCounted();

    engine::Ref<CoreController> core_;
    std::vector<Counted> counted_;
};

}  // namespace game
