/*
 * Loads the layers and then the scene, finds the core controller and camera, and warms a level up,
 * returning either the pointers or an error text. Two helpers read a controller afterwards: one
 * maps its state to a result, the other writes its level out as text.
 */
#include "game/flow/game_setup.h"

#include "engine/core/assets.h"
#include "engine/core/json_reader.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "game/flow/core_controller.h"

namespace game {
namespace {
// The saved level index arrives with the application controller.
constexpr std::int64_t kDefaultLevel = 0;

// The returned setup holds the error alone: core and camera stay null even when the scene was
// already loaded.
GameSetup fail(std::string error) {
    engine::log::error(error);
    GameSetup setup;
    setup.error = std::move(error);
    return setup;
}
}  // namespace

GameSetup buildGameScene(engine::Scene& scene, const GameOptions& options) {
    if (!engine::loadLayers(scene.assets().resolvePath(options.layersPath).string()))
        return fail("the game's layers could not be loaded from " + options.layersPath);
    std::string error;
    if (!engine::loadSceneFile(scene, options.scenePath, error))
        return fail("the game's scene could not be loaded: " + error);
    GameSetup setup;
    setup.core = scene.findFirst<CoreController>();
    if (!setup.core) return fail(options.scenePath + " has no CoreController");
    setup.camera = scene.findFirst<engine::Camera>();
    // Seeded before Warmup, which draws the level's sections from this generator; later the seed
    // would miss the first level.
    if (options.seed) setup.core->random = engine::SeededRandom(*options.seed);
    // Connection point: without --level the application controller warms up the saved level.
    setup.core->Warmup(options.level.value_or(kDefaultLevel));
    // Warmup returns nothing, so a missing section is the sign that building the level failed.
    if (!setup.core->CurrentSection())
        return fail("level " + std::to_string(setup.core->CurrentLevelIdx()) +
                    " could not be warmed up");
    if (options.startAtOnce) setup.core->Go();
    return setup;
}

RunResult runResult(const CoreController& core) {
    const GameStateType* state = core.GameStateMachine.CurrentState();
    // States are told apart by address, as each is a member of the controller; anything but these
    // two counts as no result yet.
    if (state == &core.GS_WON) return RunResult::Won;
    if (state == &core.GS_GAME_OVER) return RunResult::Lost;
    return RunResult::None;
}

std::string describeLevel(const CoreController& core) {
    std::string text = std::to_string(core.CurrentLevelIdx()) + "\n";
    for (const SectionTemplate& section : core.CurrentLevelPrefabs())
        text.append(sectionName(section)).append("\n");
    return text;
}

}  // namespace game
