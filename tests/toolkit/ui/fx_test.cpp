// One-shot effects: where a copy stands, its pool life, what each play starts (animation,
// particles, a sound once, the camera's trigger) and the optional forms.
#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/math/vector.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "tests/toolkit/ui/fx_world.h"
#include "toolkit/core/pooled_object.h"
#include "toolkit/ui/fx.h"
#include "toolkit/ui/fx_cam_animator.h"

namespace {

using toolkit::FX;

// Each test builds its own FxWorld, so pools, voices and copy numbers start fresh. The template
// member is built after that base class, whose constructor has by then registered the component
// types the JSON names.
struct FxTest : ::testing::Test, fx_test::FxWorld {
    // A bare effect: nothing but its FX and pooling.
    std::shared_ptr<const engine::Template> bare = makeTemplate(
        R"({"name": "Puff", "components": [{"type": "PooledObject"}, {"type": "FX"}]})");
    // This is the FX on the template's own root, which stands in no scene; PlayInstance called on
    // it makes the copies that do.
    FX& bareFx() { return *bare->root().getComponent<FX>(); }

    // Makes a root object at a world position, turned about y by a yaw in degrees: 90 becomes pi/2
    // for the quaternion.
    engine::GameObject& placedObject(const char* name, engine::Vec3 at, float yaw) {
        engine::GameObject& object = scene.createObject(name);
        object.transform().setPositionAndRotation(
            at, engine::Quat(engine::Vec3(0, glm::radians(yaw), 0)));
        return object;
    }
};

TEST_F(FxTest, ACopyStandsAtTheSpawnerUnderWhicheverParentItGets) {
    engine::GameObject& point = placedObject("Point", {3, 1, 7}, 90);
    engine::GameObject& holder = placedObject("Holder", {-20, 0, 0}, 0);

    // Spawner and parent are far apart on purpose. Taking the spawner's (3, 1, 7) as a local
    // position under the holder at (-20, 0, 0) would put the copy at (-17, 1, 7) and fail the
    // distance check.
    FX* elsewhere = bareFx().PlayInstance(&point.transform(), &holder.transform());
    ASSERT_NE(elsewhere, nullptr);
    EXPECT_EQ(elsewhere->transform().parent(), &holder.transform());
    EXPECT_LT(glm::length(elsewhere->transform().position() - engine::Vec3(3, 1, 7)), 1e-5f);
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared; 1 means equal.
    EXPECT_GT(std::abs(glm::dot(elsewhere->transform().rotation(), point.transform().rotation())),
              0.999999f);
    EXPECT_TRUE(elsewhere->gameObject().activeSelf());

    // Without a second argument the spawner is also the parent, so the copy sits at local zero.
    FX* under = bareFx().PlayInstance(&point.transform());
    EXPECT_EQ(under->transform().parent(), &point.transform());
    EXPECT_LT(glm::length(under->transform().localPosition()), 1e-5f);

    // Nowhere to go: a template's effect has no scene of its own.
    engine::log::Capture log;
    EXPECT_EQ(bareFx().PlayInstance(), nullptr);
    // The capture opens just before the call, so the one error belongs to this play alone.
    EXPECT_EQ(log.count(engine::log::Level::Error), 1u);

    // The template's default spawning point serves when the caller gives none.
    auto anchored = makeTemplate(
        R"({"name": "Anchored", "components": [{"type": "PooledObject"}, {"type": "FX"}]})");
    FX& anchoredFx = *anchored->root().getComponent<FX>();
    anchoredFx.defaultSpawningCont = &point;
    FX* defaulted = anchoredFx.PlayInstance();
    EXPECT_EQ(defaulted->transform().parent(), &point.transform());
    // Numbering belongs to the template: copies of the bare effect were made earlier, yet the
    // first one here still ends in _0.
    EXPECT_EQ(defaulted->gameObject().name(), "Anchored_0");
}

TEST_F(FxTest, ACopyGoesBackToItsPoolWhenItEndsAndPlaysItsSoundOncePerPlay) {
    // The game's hit effect: sparks, the hit sound, back to its pool after 0.6 s.
    engine::AssetRef<engine::Template> hit(content.load<engine::Template>("templates/fx_hit.json"),
                                           "templates/fx_hit.json");
    // The template comes from the game's own content, so the sound's name, the Sparks child and
    // the 0.6 s checked below must change together with that file.
    ASSERT_TRUE(hit);
    engine::GameObject& point = placedObject("Point", {1, 0, 2}, 0);
    FX* copy = FX::TryPlayInstance(hit, &point.transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->getComponent<toolkit::PooledObject>()->Used());
    // No frame has run yet: the sound starts inside the play call itself.
    EXPECT_EQ(audio.mixer().playingVoices(), 1);
    ASSERT_TRUE(copy->SfxInstance);
    EXPECT_EQ(copy->SfxInstance->gameObject().name(), "SFX_hit");
    EXPECT_EQ(copy->SfxInstance->transform().parent(), &copy->transform());
    // The pointer is used again after the copy has been pooled and replayed, which works because
    // the pool deactivates the copy and keeps it.
    auto* sparks = copy->gameObject().findChild("Sparks")->getComponent<engine::ParticleSystem>();
    frames(1);
    EXPECT_GT(sparks->particleCount(), 0u);

    // 1 + 34 frames of 1/60 s make 0.583 s. Two more reach 0.617 s, one frame past the 0.6 s mark,
    // so rounding in the summed frame times cannot decide the result.
    frames(34);  // 35 frames: not yet 0.6 s
    EXPECT_EQ(copy->transform().parent(), &point.transform());
    frames(2);
    EXPECT_EQ(copy->transform().parent(), &container->transform());
    EXPECT_FALSE(copy->gameObject().activeSelf());
    EXPECT_FALSE(copy->getComponent<toolkit::PooledObject>()->Used());
    EXPECT_EQ(audio.mixer().playingVoices(), 0);

    // Played again: the same copy, at its new spawner, its particles started over, one sound.
    engine::GameObject& next = placedObject("Next", {-4, 0, 9}, 0);
    FX* again = FX::TryPlayInstance(hit, &next.transform());
    EXPECT_EQ(again, copy);
    // Read before the next frame, so the count shows that the play itself cleared the old
    // particles.
    EXPECT_EQ(sparks->particleCount(), 0u);
    EXPECT_TRUE(sparks->isEmitting());
    EXPECT_EQ(audio.mixer().playingVoices(), 1);
    frames(1);
    ASSERT_GT(sparks->particleCount(), 0u);
    // The old spawner is about 8.6 units from the new one, so a particle left at the former place
    // would fail this limit.
    EXPECT_LT(glm::length(sparks->particles()[0].position - engine::Vec3(-4, 0, 9)), 1.0f);
    EXPECT_EQ(pools->GetPoolFromPrefab(*hit).totalObjectsCount, 1);
}

TEST_F(FxTest, PlayingTriggersTheAnimatorAndTheCamerasAnimation) {
    // The files must exist before the template and the camera's controller resolve them. Neither
    // controller has a transition, so a trigger, once set, stays set for GetTrigger to read.
    write("anim/still.json", R"({"length": 1, "curves": []})");
    write("anim/fx.json", R"({"parameters": [{"name": "Play", "type": "Trigger"}],
        "states": [{"name": "Idle", "clip": "anim/still.json"}]})");
    write("anim/camera.json", R"({"parameters": [{"name": "Shake", "type": "Trigger"}],
        "states": [{"name": "Still", "clip": "anim/still.json"}]})");
    // Loaded from the test's own folder, not the game's content, because the controller path
    // points at the files just written. The id lets the FX name the Animator on its own root.
    auto flash = makeTemplate(R"({"name": "Flash", "components": [
        {"type": "PooledObject"}, {"type": "Animator", "controller": "anim/fx.json"},
        {"type": "FX", "animator": "@flash", "cameraTrigger": "Shake"}], "id": "flash"})",
                              assets);
    engine::GameObject& rig = scene.createObject("Rig");
    auto& shaker = rig.addComponent<engine::Animator>();
    std::string error;
    ASSERT_TRUE(shaker.controller.resolve(assets, "anim/camera.json", error)) << error;
    engine::GameObject& eye = scene.createObject("Camera", &rig);
    eye.addComponent<engine::Camera>();
    // The component sits on the camera object but drives the Animator of the rig above it; the
    // effect's cameraTrigger arrives through it.
    eye.addComponent<toolkit::FXCamAnimator>().animator = &shaker;

    engine::GameObject& spot = scene.createObject("Spot");
    FX* copy = flash->root().getComponent<FX>()->PlayInstance(&spot.transform());
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(copy->animator);
    // The copy's reference must lead to the copy's own Animator; one still pointing into the
    // template would set the trigger there.
    EXPECT_NE(copy->animator.get(), flash->root().getComponent<engine::Animator>());
    EXPECT_TRUE(copy->animator->GetTrigger("Play"));
    EXPECT_TRUE(shaker.GetTrigger("Shake"));

    // No receiver on the main camera: the trigger is skipped.
    shaker.ResetTrigger("Shake");
    // Removal takes effect at once, so the play that follows finds no receiver. The reset before
    // it matters as well, since the first play left Shake set.
    scene.destroyImmediate(*eye.getComponent<toolkit::FXCamAnimator>());
    flash->root().getComponent<FX>()->PlayInstance(&spot.transform());
    EXPECT_FALSE(shaker.GetTrigger("Shake"));
}

TEST_F(FxTest, OptionalEffectsAreSkipped) {
    engine::log::Capture log;
    // The cast selects the overload for an effect pointer; the next call covers the one for a
    // template reference. Both stay silent, as an effect left unset is allowed.
    EXPECT_EQ(FX::TryPlayInstance(static_cast<FX*>(nullptr)), nullptr);
    EXPECT_EQ(FX::TryPlayInstance(engine::AssetRef<engine::Template>()), nullptr);
    EXPECT_TRUE(log.entries().empty());

    // A template that is given but lacks an FX is an error, unlike an empty reference. The path in
    // the message is the one stored in the reference.
    auto notAnEffect = makeTemplate(R"({"name": "Rock"})");
    EXPECT_EQ(FX::TryPlayInstance(engine::AssetRef<engine::Template>(notAnEffect, "rock.json")),
              nullptr);
    EXPECT_TRUE(log.contains(engine::log::Level::Error,
                             "FX: the effect template rock.json has no FX on its root"));
}

TEST_F(FxTest, PlayNowPlaysACopyOfASceneEffect) {
    engine::GameObject& point = placedObject("Point", {0, 5, 0}, 0);
    engine::GameObject& effect = scene.createObject("Sparkle");
    effect.transform().setPosition({7, 7, 7});
    effect.addComponent<toolkit::PooledObject>();
    FX& fx = effect.addComponent<FX>();
    fx.defaultSpawningCont = &point;
    // PlayNow is called by its name, and true means that the name was found. The copy goes to the
    // default point, not to the effect's own (7, 7, 7).
    EXPECT_TRUE(fx.invoke("PlayNow"));
    ASSERT_EQ(point.childCount(), 1u);
    EXPECT_EQ(point.child(0).name(), "Sparkle_0");
    EXPECT_NE(point.child(0).getComponent<FX>(), &fx);

    // With no spawning point at all, the copy stands at the scene's root where the pool put it.
    fx.defaultSpawningCont.reset();
    // The first copy is still in use, so this play needs a second one, which adds exactly one root
    // object.
    const size_t roots = scene.rootCount();
    FX* loose = fx.PlayInstance();
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->transform().parent(), nullptr);
    EXPECT_EQ(scene.rootCount(), roots + 1);
    EXPECT_EQ(loose->transform().position(), engine::Vec3(0.0f));
}

// One system is named by the single field and two by the array, so a call that handled just one of
// them would fail. No frames run: the emitting state changes within the calls.
TEST_F(FxTest, StopParticlesEndsEmissionOfEverySystem) {
    auto burst = makeTemplate(R"({"name": "Burst", "components": [{"type": "PooledObject"},
        {"type": "FX", "particles": "@a", "particlesArray": ["@b", "@c"]}],
        "children": [
          {"name": "A", "id": "a", "components": [{"type": "ParticleSystem", "looping": true, "rateOverTime": 60}]},
          {"name": "B", "id": "b", "components": [{"type": "ParticleSystem", "looping": true, "rateOverTime": 60}]},
          {"name": "C", "id": "c", "components": [{"type": "ParticleSystem", "looping": true, "rateOverTime": 60}]}]})");
    engine::GameObject& spot = scene.createObject("Spot");
    FX* copy = burst->root().getComponent<FX>()->PlayInstance(&spot.transform());
    ASSERT_NE(copy, nullptr);
    std::vector<engine::ParticleSystem*> systems;
    copy->gameObject().getComponentsInChildren(systems);
    ASSERT_EQ(systems.size(), 3u);
    for (auto* s : systems) EXPECT_TRUE(s->isEmitting());
    copy->StopParticles();
    for (auto* s : systems) EXPECT_FALSE(s->isEmitting());
    copy->PlayParticles();
    for (auto* s : systems) EXPECT_TRUE(s->isEmitting());
}

}  // namespace
