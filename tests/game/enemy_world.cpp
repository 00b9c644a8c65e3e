/*
 * Assembles enemies and their surroundings in code, without loading a scene. The constructor
 * prepares what the enemies share: layer names, the registry, one animator controller and a floor.
 * enemy() then builds an agent part by part, links the parts to its AI and runs the set-up, and
 * play() lets the registry update the agents. Creating an enemy lets a frame pass, so time also
 * moves on for whatever is already in the world.
 */
#include "tests/game/enemy_world.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/damageable.h"
#include "game/combat/vulnerable.h"
#include "game/enemies/random_rotation.h"

namespace game_test {

EnemyWorld::EnemyWorld() {
    engine::layers().names[kEnemyLayer] = "Enemy";
    engine::layers().names[kCorpseLayer] = "Corpse";
    manager = &object("Registry").addComponent<game::AIManager>();
    enemyAnim = controller({"MoveSpeed:Float", "IsDead:Bool"});
    box("Floor", {0, -0.5f, 0}, {200, 1, 200});
}

game::Player& EnemyWorld::player(engine::Vec3 position) {
    return object("Player", position).addComponent<game::Player>();
}

game::AI& EnemyWorld::enemy(engine::Vec3 position, float activationDistance,
                            const game::AIPatrol* patrol) {
    // Each enemy gets a definition of its own, so one's activation distance doesn't change
    // another's.
    auto type = std::make_shared<game::AIDef>();
    type->aiActivationDistance = activationDistance;
    engine::GameObject& o = object("Enemy" + std::to_string(enemies++), position);
    o.setLayer(kEnemyLayer);
    auto& hp = o.addComponent<game::Damageable>();
    hp.initHp = 10;
    hp.onCreate();  // the template's hit points, as loading would have them
    auto& receiver = o.addComponent<game::Vulnerable>();
    receiver.team = game::Vulnerable::Team::Enemy;
    receiver.damageable = engine::Ref<game::Damageable>(hp);
    auto& body = o.addComponent<engine::Rigidbody>();
    body.freezeRotationX = body.freezeRotationY = body.freezeRotationZ = true;
    auto& capsule = o.addComponent<engine::CapsuleCollider>();
    capsule.radius = 0.4f;
    capsule.height = 1.6f;
    // Half the height of 1.6, which puts the capsule's foot at the object's origin, level with the
    // floor's top at 0.
    capsule.center = {0, 0.8f, 0};
    capsule.friction = 0;
    auto& anim = o.addComponent<engine::Animator>();
    anim.controller = engine::AssetRef<engine::AnimatorController>(enemyAnim, "enemy_anim.json");
    auto& turn = o.addComponent<game::RandomRotation>();
    engine::GameObject& lean = scene.createObject("Lean", &o);
    auto& ai = o.addComponent<game::AI>();
    ai.aiDef = engine::AssetRef<game::AIDef>(type, "enemy.json");
    ai.damageable = engine::Ref<game::Damageable>(hp);
    ai.vulnerable = engine::Ref<game::Vulnerable>(receiver);
    ai.body = engine::Ref<engine::Rigidbody>(body);
    ai.collider = engine::Ref<engine::Collider>(capsule);
    ai.anim = engine::Ref<engine::Animator>(anim);
    ai.randomRotation = engine::Ref<game::RandomRotation>(turn);
    ai.leanTransform = engine::Ref<engine::GameObject>(lean);
    ai.layerDead.Set(kCorpseLayer);
    ai.maxSpeed = 3;
    ai.acceleration = 10;
    // Comes after the links above, so the set-up finds them filled in.
    ai.Setup(patrol);
    frames(1);
    return ai;
}

void EnemyWorld::play(int count) {
    // Stays on afterwards, so later plain frames run with it set too.
    manager->CanUpdate = true;
    frames(count);
}

}  // namespace game_test
