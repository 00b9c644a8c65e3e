#include "game/flow/shell/game_setup.h"

#include <vector>

#include "engine/core/assets.h"
#include "engine/core/json_reader.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "game/config/core_def.h"
#include "game/flow/run/core_controller.h"
#include "game/flow/shell/app_controller.h"
#include "game/level/ground_generator.h"
#include "game/level/section.h"

namespace game {
namespace {

GameSetup fail(std::string error) {
    GameSetup setup;
    setup.error = std::move(error);
    return setup;
}

// Every section the configuration can put into a level, each once.
std::vector<SectionTemplate> playableSections(const CoreDef& def) {
    std::vector<SectionTemplate> all;
    auto add = [&all](const SectionTemplate& section) {
        if (!section) return;  // empty entries are the level generator's to report
        for (const SectionTemplate& known : all)
            if (known.get() == section.get()) return;
        all.push_back(section);
    };
    add(def.initialSection);
    add(def.finalSection);
    for (const SectionTemplate& section : def.sections) add(section);
    for (const LevelDef& band : def.levels)
        for (const SectionTemplate& section : band.forcedSections) add(section);
    return all;
}

// The section's problems, joined on one line; empty when it can be played.
std::string joinedProblems(const SectionTemplate& section) {
    std::string text;
    for (const std::string& problem : SectionProblems(section))
        text += (text.empty() ? "" : "; ") + problem;
    return text;
}

// The problems of all of them, joined on one line; empty when every one can be played.
std::string sectionProblems(const CoreDef& def) {
    std::string text;
    for (const SectionTemplate& section : playableSections(def))
        if (std::string problems = joinedProblems(section); !problems.empty())
            text += (text.empty() ? "" : "; ") + problems;
    return text;
}

}  // namespace

GameSetup buildGameScene(engine::Scene& scene, const GameOptions& options) {
    std::string error;
    if (!engine::loadLayers(scene.assets().resolvePath(options.layersPath).string(), error))
        return fail("the game's layers could not be loaded: " + error);
    if (!engine::loadSceneFile(scene, options.scenePath, error))
        return fail("the game's scene could not be loaded: " + error);
    GameSetup setup;
    setup.core = scene.findFirst<CoreController>();
    if (!setup.core) return fail(options.scenePath + " has no CoreController");
    setup.camera = scene.findFirst<engine::Camera>();
    // A section that cannot be played stops the game before it starts rather than in play.
    if (const CoreDef* def = setup.core->CoreDef())
        if (std::string problems = sectionProblems(*def); !problems.empty()) return fail(problems);
    if (options.seed) setup.core->random = engine::SeededRandom(*options.seed);
    if (!options.onlySection.empty()) {
        SectionTemplate section;
        if (!section.resolve(scene.assets(), options.onlySection, error))
            return fail("the section " + options.onlySection + " could not be loaded: " + error);
        if (std::string problems = joinedProblems(section); !problems.empty())
            return fail(problems);
        setup.core->debugOnlySection = section;
    }
    setup.app = scene.findFirst<AppController>();
    if (!setup.app) return fail(options.scenePath + " has no AppController");
    // The app's start-up, brought before the first frame so that the level can be described
    // (and a failed warm-up reported) before anything runs.
    setup.app->StartUp(options.level);
    if (!setup.core->CurrentSection())
        return fail("level " + std::to_string(setup.core->CurrentLevelIdx()) +
                    " could not be warmed up");
    if (options.startAtOnce) setup.app->Go();
    return setup;
}

RunResult runResult(const CoreController& core) {
    const GameStateType* state = core.GameStateMachine.CurrentState();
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
