#pragma once
// The game's scene for benchmarks: the shipped content with a configuration whose levels all
// are one arena section of about 150 tiles, a physics world, animation, pools and the core
// controller (which creates the knight at each warm-up).
#include <memory>
#include <string>

#include "engine/animation/animation_system.h"
#include "engine/core/assets.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "game/ambiance/ambiance_controller.h"
#include "game/config/core_def.h"
#include "game/enemies/ai_controller.h"
#include "game/enemies/ai_manager.h"
#include "game/flow/run/core_controller.h"
#include "game/registration/register_game_types.h"
#include "toolkit/core/pools_manager.h"

namespace game_bench {

struct ArenaWorld {
    // `withEnemies`: the enemy registry and controller of the game's scene, so the arena's
    // spawners bring their enemies.
    // `withAmbiance`: the game's ambiance controller, so the water's anchors bring the theme's
    // decoration and particles.
    // `section`: the level's one section (the arena unless another is named).
    explicit ArenaWorld(bool withEnemies = false, bool withAmbiance = false,
                        const std::string& section = "sections/arena.json") {
        game::registerGameTypes();
        engine::loadLayers(assets.resolvePath("config/layers.json").string());
        auto config =
            std::make_shared<game::CoreDef>(*assets.load<game::CoreDef>("config/core.json"));
        config->initialSection.reset();
        config->finalSection.reset();
        game::LevelDef arena;
        arena.forcedSections = {{assets.load<engine::Template>(section), section}};
        config->levels = {arena};
        def = config;

        physics.attach(scene);
        animation.attach(scene);
        engine::GameObject& root = scene.createObject("Game");
        root.setActive(false);
        root.addComponent<game::CoreDefProvider>().coreDef = {def, "config/core.json"};
        engine::GameObject& poolsObject = scene.createObject("Pools", &root);
        auto& pools = poolsObject.addComponent<toolkit::PoolsManager>();
        pools.poolsContainer =
            engine::Ref<engine::GameObject>(scene.createObject("Pooled", &poolsObject));
        if (withAmbiance) {
            auto& ambiance =
                scene.createObject("Ambiance", &root).addComponent<game::AmbianceController>();
            ambiance.ambiancesDef = {assets.load<game::AmbiancesDef>("config/ambiances.json"),
                                     "config/ambiances.json"};
        }
        engine::GameObject& coreObject = scene.createObject("Core", &root);
        auto& score = coreObject.addComponent<game::ScoreController>();
        engine::GameObject& dynamic = scene.createObject("Dynamic", &root);
        core = &coreObject.addComponent<game::CoreController>();
        core->def = {def, "config/core.json"};
        core->scoreController = engine::Ref<game::ScoreController>(score);
        core->dynamicCont = engine::Ref<engine::GameObject>(dynamic);
        if (withEnemies) {
            scene.createObject("Enemies", &root).addComponent<game::AIManager>();
            enemies = &coreObject.addComponent<game::AIController>();
            core->aiController = engine::Ref<game::RunEnemies>(enemies);
        }
        root.setActive(true);
    }

    engine::Assets assets{engine::defaultContentDir()};  // the game's content
    std::shared_ptr<const game::CoreDef> def;
    engine::AnimationSystem animation;  // before the scene: outlives its animators
    engine::Scene scene{&assets};
    engine::PhysicsWorld physics;
    game::CoreController* core = nullptr;
    game::AIController* enemies = nullptr;
};

}  // namespace game_bench
