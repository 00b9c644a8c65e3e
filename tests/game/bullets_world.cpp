/*
 * Builds a small combat scene in code, so that bullets can be fired, deflected and pooled without
 * game content. The constructor sets the layer rules and bullet looks, loads the bullet template
 * from inline JSON and places a shielded player. Gunners are added afterwards and take their
 * target, materials and template from it. Bullets taken directly and those counted or fetched
 * later go through the one pool belonging to that template.
 */
#include "tests/game/bullets_world.h"

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/layers.h"
#include "engine/math/vector.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/combat/bullet.h"
#include "game/combat/damageable.h"
#include "game/combat/player.h"
#include "game/combat/shield.h"
#include "game/combat/vulnerable.h"
#include "toolkit/core/pools_manager.h"

namespace game_test {
namespace {

// The layer numbers 9 and 10 must match kAllyLayer and kEnemyLayer. Continuous collision matters
// at muzzle speed: 35 units a second is 0.7 a step, more than twice the shield's thickness of 0.3,
// so a bullet could otherwise pass through between two steps.
constexpr const char* kBullet = R"({
  "name": "Bullet", "id": "bullet", "layer": 10,
  "components": [
    {"type": "PooledObject"},
    {"type": "Bullet", "trail": "@bullet", "renderer": "@ball", "body": "@bullet",
     "collider": "@bullet", "bulletAllyLayer": {"m_LayerIndex": 9},
     "bulletEnemyLayer": {"m_LayerIndex": 10}, "damager": "@bullet",
     "destroyAfterDistance": "@bullet"},
    {"type": "Damager", "damages": 1, "disableOnDamage": true},
    {"type": "DestroyAfterDistance", "enabled": false},
    {"type": "Rigidbody", "mass": 0.05, "useGravity": false, "continuousCollision": true,
     "freezeRotationX": true, "freezeRotationY": true, "freezeRotationZ": true},
    {"type": "SphereCollider", "radius": 0.15, "friction": 0},
    {"type": "TrailRenderer", "time": 0.5, "minVertexDistance": 0.1}
  ],
  "children": [
    {"name": "Ball", "id": "ball", "components": [{"type": "MeshRenderer"}]}
  ]
})";

// The head colour sits at key 0, where the tests read it to tell the two looks apart.
engine::Gradient gradient(engine::Color head) {
    engine::Gradient g;
    const engine::GradientColorKey keys[] = {{head, 0.0f}, {engine::Color(1), 1.0f}};
    g.setColorKeys(keys);
    return g;
}

// The reference carries the live object; the path is only a label, and no file is written for it
// here.
template <class T>
engine::AssetRef<T> asset(const std::shared_ptr<T>& shared, const char* path) {
    return engine::AssetRef<T>(shared, path);
}

}  // namespace

// A request is used up in each update even when no gun is set.
void TestGunnerAI::update() {
    if (askFrames <= 0) return;
    --askFrames;
    if (game::Gunner* g = gun.get()) g->ManagedUpdate();
}

// Makes a new object on each call. The tests recognise a look by its pointer, so the materials
// must not be shared.
std::shared_ptr<engine::Material> BulletsWorld::material() {
    return std::make_shared<engine::Material>(engine::ShaderKind::Unlit);
}

BulletsWorld::BulletsWorld() {
    engine::LayerTable& layers = engine::layers();
    layers.names[kWallLayer] = "Wall";
    layers.names[kPlayerLayer] = "Player";
    layers.names[kAllyLayer] = "BulletAlly";
    layers.names[kEnemyLayer] = "BulletEnemy";
    // A deflected bullet must not strike the shield or the player it has just left. Enemy bullets
    // against the player layer are left alone, since that contact is what the shield answers.
    layers.setCollides(kAllyLayer, kPlayerLayer, false);
    layers.setCollides(kAllyLayer, kAllyLayer, false);
    layers.setCollides(kEnemyLayer, kEnemyLayer, false);
    layers.setCollides(kAllyLayer, kEnemyLayer, false);
    def->bulletsEnemy.material = asset(enemyMat, "enemy.json");
    def->bulletsEnemy.trailColor = gradient({1, 0, 0, 1});
    def->bulletsAlly.material = asset(allyMat, "ally.json");
    def->bulletsAlly.trailColor = gradient({0, 0, 1, 1});
    content.write("bullet.json", kBullet);
    bulletTemplate = content.assets().load<engine::Template>("bullet.json");

    engine::GameObject& knight = object("Knight", {0, 0, 10});
    // Kept inactive until all references are set, so that no component starts with a half-wired
    // player.
    knight.setActive(false);
    knight.setLayer(kPlayerLayer);
    knight.transform().setRotation(engine::fromEulerDegrees({0, 180, 0}));
    auto& hp = knight.addComponent<game::Damageable>();
    hp.initHp = 3;
    auto& receiver = knight.addComponent<game::Vulnerable>();
    receiver.damageable = &hp;
    auto& body = knight.addComponent<engine::Rigidbody>();
    body.isKinematic = true;
    auto& capsule = knight.addComponent<engine::CapsuleCollider>();
    capsule.radius = 0.4f;
    capsule.height = 1.8f;
    capsule.center = {0, 0.9f, 0};
    engine::GameObject& aim = scene.createObject("AimTarget", &knight);
    aim.transform().setLocalPosition({0, 1.5f, 0});
    engine::GameObject& full = scene.createObject("FullShield", &knight);
    // The knight is turned by 180 degrees, so local +0.6 puts the shield at world z 9.4, on the
    // gunner's side.
    full.transform().setLocalPosition({0, 1.0f, 0.6f});
    full.setLayer(kPlayerLayer);
    auto& shield = full.addComponent<game::Shield>();
    shield.referenceBouncePoint = &knight;
    shield.bodyToImpact = &body;
    // The box spans z 9.25 to 9.55 and the capsule begins at 9.6, so a bullet from the front meets
    // the shield first. Its height, 0.2 to 1.8, covers the aim point at 1.5.
    full.addComponent<engine::BoxCollider>().size = {1.3f, 1.6f, 0.3f};
    player = &knight.addComponent<game::Player>();
    player->damageable = &hp;
    player->aimTarget = &aim;
    player->notMovingShield = &shield;
    player->body = &body;
    knight.setActive(true);
}

// Wires enemy and gun while inactive, then switches them on together. A second call moves ai and
// gun to the newer gunner, and gunnerLook() follows it.
game::Gunner& BulletsWorld::gunner(engine::Vec3 position) {
    engine::GameObject& enemy = object("Enemy", position);
    enemy.setActive(false);
    ai = &enemy.addComponent<TestGunnerAI>();
    ai->target = player;
    engine::GameObject& muzzle = scene.createObject("Gun", &enemy);
    gun = &muzzle.addComponent<game::Gunner>();
    gun->ai = ai;
    gun->renderer = &muzzle.addComponent<engine::MeshRenderer>();
    gun->firingMat = asset(firingMat, "firing.json");
    gun->normalMat = asset(normalMat, "normal.json");
    gun->deadMat = asset(deadMat, "dead.json");
    gun->bulletPrefab = engine::AssetRef<engine::Template>(bulletTemplate, "bullet.json");
    gun->WallCollideBulletsLayer.Set(kWallLayer);
    ai->gun = gun;
    enemy.setActive(true);
    return *gun;
}

// The copy hangs under the root, which is where resetShots() looks for bullets to release.
game::Bullet& BulletsWorld::takeBullet(engine::Vec3 position) {
    return *toolkit::PoolsManager::InstantiatePrefab<game::Bullet>(
        *bulletTemplate, &root->transform(), position, engine::Quat(1, 0, 0, 0), true);
}

size_t BulletsWorld::bulletsInUse() {
    return pools->GetPoolFromPrefab(*bulletTemplate).usedObjets.size();
}

// Needs at least one bullet in use, as back() on an empty list is undefined.
game::Bullet& BulletsWorld::lastBullet() {
    return *pools->GetPoolFromPrefab(*bulletTemplate)
                .usedObjets.back()
                ->getComponent<game::Bullet>();
}

void BulletsWorld::resetShots() {
    toolkit::PoolsManager::ReleaseAllPooledChildren(root->transform());
    frames(1);
}

const engine::Material* BulletsWorld::gunnerLook() const {
    return gun ? gun->renderer->sharedMaterial().get() : nullptr;
}

}  // namespace game_test
