#pragma once
// What the run needs of its enemy controller: set up once with the core controller (it then
// follows the run's events on its own), and stopped when the level is won. The controller
// (AIController) lives above the run flow and fills this in.
#include <cstdint>

namespace game {

class CoreController;

class RunEnemies {
public:
    virtual ~RunEnemies() = default;
    // The core controller was created; subscribe to its events.
    virtual void Setup(CoreController& core) = 0;
    // The level was won: the enemies are no longer called.
    virtual void StopEnemies() = 0;
    // Debug: whether the enemies set up at the next warm-up ignore damage.
    virtual void SetDebugInvincibleAis(bool invincible) = 0;
    // The level's enemies counted at the warm-up, and those of them killed since; a controller
    // that counts nothing reports 0 for both.
    virtual std::int32_t ToKillInLevel() const { return 0; }
    virtual std::int32_t KilledInLevel() const { return 0; }
};

}  // namespace game
