#pragma once
// Builds the game's scene from content/scene.json and warms the first level up; what the
// deflect program needs to run it.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace game {

class AppController;
class CoreController;

struct GameOptions {
    // Level index to warm up at start instead of the saved one (development; the saved index
    // is kept).
    std::optional<std::int64_t> level;
    // Seed of the level generator; without it the seed comes from the clock.
    std::optional<std::int32_t> seed;
    std::string scenePath = "scene.json";
    std::string layersPath = "config/layers.json";
};

struct GameSetup {
    CoreController* core = nullptr;
    AppController* app = nullptr;
    engine::Camera* camera = nullptr;
    // Empty on success; otherwise what went wrong, for the caller to report.
    std::string error;
    explicit operator bool() const { return error.empty(); }
};

// Loads the layers and the scene file into `scene` (whose assets are the content folder),
// checks that every section of the configuration can be played (a START and an END tile),
// seeds the core controller when asked, has the application controller warm up the saved
// level (or `level`) and places the camera above the first section's start. The types must be
// registered (engine, toolkit and game layers).
GameSetup buildGameScene(engine::Scene& scene, const GameOptions& options);

// Puts the camera above the current section's start, looking ahead along the section.
// Connection point: the follow camera takes over from this fixed view once it exists.
void placeOverviewCamera(engine::Camera& camera, const CoreController& core);

// The level index, then the chosen sections' template names, one per line.
std::string describeLevel(const CoreController& core);

}  // namespace game
