#pragma once
// Test scaffolding for the game: a temporary content folder that tests fill with templates,
// and a scene wired like the game's (configuration provider, core controller with its score
// controller and dynamic container, pools).
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "game/enemies/ai_controller.h"
#include "game/flow/run/core_controller.h"
#include "game/flow/run/run_player.h"
#include "toolkit/core/pools_manager.h"

namespace game {
struct CoreDef;
}

namespace game_test {

// Registers the engine, toolkit and game types once.
void registerTypes();

// A content folder of its own, removed at the end.
class TempContent {
public:
    TempContent();
    ~TempContent();
    void write(const std::string& path, const std::string& json);
    engine::Assets& assets() { return *assets_; }
    const std::filesystem::path& root() const { return root_; }

    // A section template: rows of '#' (ground), 'S' (start), 'E' (end), '.' (hole), the
    // first row being the far (north) end. `extraChildren` is appended to the root's children.
    void writeSection(const std::string& path, const std::string& name, int difficulty,
                      const std::vector<std::string>& rows, const std::string& extraChildren = "");
    // A tile template with four border pieces and a graphic marked for merging.
    void writeTile(const std::string& path, bool pooled);

private:
    std::filesystem::path root_;
    std::unique_ptr<engine::Assets> assets_;
};

// A test component standing in for the player: counts what the run asks of it.
struct PlayerProbe : engine::Component, game::RunPlayer {
    void InputDown(engine::Vec3 p) override { inputs.push_back("down " + at(p)); }
    void InputMove(engine::Vec3 p) override { inputs.push_back("move " + at(p)); }
    void InputUp() override { inputs.push_back("up"); }
    void InputCancel() override { inputs.push_back("cancel"); }
    void StartGame() override { ++started; }
    void Revive() override { ++revived; }
    void SetDebugInvincible(bool value) override { invincible = value; }
    static std::string at(engine::Vec3 p);

    std::vector<std::string> inputs;
    int started = 0;
    int revived = 0;
    bool invincible = false;
};

// A test camera rig: the players it was handed.
struct CameraProbe : engine::Component, game::RunCamera {
    void SetPlayer(game::RunPlayer& player) override { players.push_back(&player); }
    std::vector<game::RunPlayer*> players;
};

// The smallest playable content: pooled tiles, an empty finish and water, the probe player and
// one 3 x 3 section "One" (with `sectionChildren` appended) with its start in the middle of the
// near row; one level band of one section.
std::shared_ptr<game::CoreDef> writeSmallGame(TempContent& content,
                                              const std::string& sectionChildren = "");

// A hit target of a section.
struct TargetProbe : engine::Component {};

struct GameWorld {
    // `withEnemies`: a physics world, the enemy registry and the enemy controller wired to the
    // core controller, as in the game's scene.
    explicit GameWorld(std::shared_ptr<const game::CoreDef> def, engine::Assets& assets,
                       bool withEnemies = false);
    void frames(int count, float dt = 1.0f / 64.0f);
    // Direct children of the dynamic container that are not being destroyed.
    size_t liveChildren() const;

    engine::PhysicsWorld physics;  // before the scene: outlives its components
    engine::Scene scene;
    engine::GameObject* root = nullptr;
    engine::GameObject* dynamic = nullptr;
    game::CoreController* core = nullptr;
    game::ScoreController* score = nullptr;
    toolkit::PoolsManager* pools = nullptr;
    game::AIController* enemies = nullptr;
};

}  // namespace game_test
