#pragma once
// What the run needs of its enemy controller: set up once with the core controller (it then
// follows the run's events on its own), and stopped when the level is won. The controller
// (AIController) lives above the run flow and fills this in.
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
};

}  // namespace game
