#pragma once
// Test scaffolding for the combat components: a scene with a physics world, animation, the touch
// input and a recorded combat feedback, stepped by frames of one 0.02 s physics step each, under a
// configuration provider (speeds and the protection window of the player configuration).
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_system.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "game/combat/combat_feedback.h"
#include "game/config/core_def.h"
#include "toolkit/core/pools_manager.h"

namespace game_test {

constexpr float kCombatStep = 0.02f;

// Every effect and vibration asked for, as "fx <template path>" and "vibrate SMALL".
struct FeedbackProbe : game::CombatFeedback {
    // Plays nothing: null.
    engine::GameObject* PlayInstance(const game::FxTemplate& fx, const engine::Transform& placeLike,
                                     engine::Transform* parent) override;
    void Vibrate(game::VibrationType type) override;

    std::vector<std::string> calls;
    std::vector<const engine::Transform*> placedLike;
    std::vector<engine::Transform*> parents;
};

class CombatWorld {
public:
    CombatWorld();
    ~CombatWorld();

    void frames(int count);
    // A child of the configured root (so CoreBehaviours find the configuration).
    engine::GameObject& object(const std::string& name, engine::Vec3 position = engine::Vec3(0.0f));
    // A static box collider on the given layer.
    engine::GameObject& box(const std::string& name, engine::Vec3 position, engine::Vec3 size);

    // An animator controller with these parameters ("Name:Bool", "Name:Float", "Name:Trigger")
    // and one state without a clip.
    static std::shared_ptr<const engine::AnimatorController> controller(
        const std::vector<std::string>& parameters);

    std::shared_ptr<game::CoreDef> def;
    engine::LayerTable savedLayers;
    engine::PhysicsWorld physics;  // before the scene: outlives its components
    engine::AnimationSystem animation;
    engine::Input input{540, 1000};
    FeedbackProbe feedback;
    engine::Scene scene;
    engine::GameObject* root = nullptr;
    toolkit::PoolsManager* pools = nullptr;
};

}  // namespace game_test
