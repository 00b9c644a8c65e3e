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
    // Start the run as soon as the level is warmed up, without waiting for a tap.
    bool startAtOnce = false;
    // A section template's path: the level warmed up at start is that section alone, without
    // the opening or the closing section (development; the bot's batch of every section).
    std::string onlySection;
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
// level (or `level`, made of `onlySection` alone when given; the follow camera of the scene takes
// the new player), then starts the run if asked. The types must be registered (engine, toolkit and
// game layers).
GameSetup buildGameScene(engine::Scene& scene, const GameOptions& options);

enum class RunResult { None, Won, Lost };
// Whether the run stands in its won or its game-over state.
RunResult runResult(const CoreController& core);

// The level index, then the chosen sections' template names, one per line.
std::string describeLevel(const CoreController& core);

}  // namespace game
