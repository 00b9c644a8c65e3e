/*
 * Builds the small scene that combat tests run in and records the feedback its components ask for.
 * The constructor attaches physics and animation, registers the input and the probe as services,
 * then creates a root with the configuration provider and the pools below it; later objects hang
 * under that root. Time moves by frames as long as one fixed physics step. The layer table is
 * shared by the whole process, so it is copied at construction and put back at destruction.
 */
#include "tests/game/combat_world.h"

#include <gtest/gtest.h>

#include "engine/animation/animator_controller.h"
#include "engine/core/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/json_file.h"
#include "engine/physics/collider.h"
#include "game/config/core_behaviour.h"
#include "game/config/core_def.h"
#include "tests/game/game_world.h"

namespace game_test {

engine::GameObject* FeedbackProbe::PlayInstance(const game::FxTemplate& fx,
                                                const engine::Transform& placeLike,
                                                engine::Transform* parent) {
    // Vibrations go into calls as well, so its indices can drift from those of placedLike and
    // parents, which stay paired with each other.
    calls.push_back("fx " + fx.path());
    // The address is kept, not a copy, so it may be dereferenced only while that transform lives.
    placedLike.push_back(&placeLike);
    parents.push_back(parent);
    return nullptr;
}

void FeedbackProbe::Vibrate(game::VibrationType type) {
    static constexpr const char* names[] = {"SMALL", "MEDIUM", "BIG"};
    // The enum's numeric value indexes the names, so their order must follow the enum's.
    calls.push_back(std::string("vibrate ") + names[static_cast<int>(type)]);
}

CombatWorld::CombatWorld() : def(std::make_shared<game::CoreDef>()), savedLayers(engine::layers()) {
    registerTypes();
    def->player.maxMoveSpeed = 5;
    def->player.moveSpeedCurve = engine::AnimationCurve::constant(1);
    def->player.respawnProtectionDuration = 2;
    scene.time().fixedDeltaTime = kCombatStep;
    physics.attach(scene);
    animation.attach(scene);
    scene.addSystem(input);
    scene.setService<engine::Input>(&input);
    scene.setService<game::CombatFeedback>(&feedback);
    root = &scene.createObject("Game");
    root->addComponent<game::CoreDefProvider>().coreDef =
        engine::AssetRef<game::CoreDef>(def, "config/core.json");
    pools = &scene.createObject("Pools", root).addComponent<toolkit::PoolsManager>();
}

CombatWorld::~CombatWorld() {
    engine::layers() = savedLayers;
}

void CombatWorld::frames(int count) {
    for (int i = 0; i < count; ++i) scene.frame(kCombatStep);
}

engine::GameObject& CombatWorld::object(const std::string& name, engine::Vec3 position) {
    engine::GameObject& o = scene.createObject(name, root);
    o.transform().setPosition(position);
    return o;
}

engine::GameObject& CombatWorld::box(const std::string& name, engine::Vec3 position,
                                     engine::Vec3 size) {
    engine::GameObject& o = object(name, position);
    o.addComponent<engine::BoxCollider>().size = size;
    return o;
}

std::shared_ptr<const engine::AnimatorController> CombatWorld::controller(
    const std::vector<std::string>& parameters) {
    engine::Json json = {{"states", {{{"name", "Idle"}}}}, {"parameters", engine::Json::array()}};
    for (const std::string& p : parameters) {
        // "Speed:Float" splits at index 5 into the name "Speed" and the type "Float".
        const size_t colon = p.find(':');
        json["parameters"].push_back({{"name", p.substr(0, colon)}, {"type", p.substr(colon + 1)}});
    }
    auto asset = std::make_shared<engine::AnimatorController>();
    engine::Assets assets(".");
    std::string error;
    const bool read = engine::readRecord(
        json, assets, [&](engine::FieldVisitor& v) { asset->visitFields(v); }, error);
    EXPECT_TRUE(read) << error;
    return asset;
}

}  // namespace game_test
