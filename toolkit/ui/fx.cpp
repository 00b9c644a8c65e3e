/*
 * Plays an effect by way of a copy: TryPlayInstance and PlayNow lead to PlayInstance, which
 * settles the parent and the scene, takes a copy from PoolsManager, activates it, runs
 * PlayInternal on it and then places it. PlayInternal sets off the animator, the particles, the
 * sound and the camera trigger in that order, and skips those that are not set. The object asked
 * to play does not play itself; it serves as the pattern for its copies.
 */
#include "toolkit/ui/fx.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "toolkit/core/pools_manager.h"
#include "toolkit/ui/fx_cam_animator.h"

namespace toolkit {

void FX::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "animator", animator);
    engine::visit(v, "particlesArray", particlesArray);
    engine::visit(v, "soundFx", soundFx);
    engine::visit(v, "cameraTrigger", cameraTrigger);
    engine::visit(v, "defaultSpawningCont", defaultSpawningCont);
    engine::visit(v, "particles", particles);
    engine::visit(v, "SfxInstance", SfxInstance, engine::kFieldRuntime);
}

// Makes PlayNow callable by name; other names go on to Component.
bool FX::invoke(std::string_view method) {
    if (method == "PlayNow") {
        PlayNow();
        return true;
    }
    return Component::invoke(method);
}

FX* FX::PlayInstance(engine::Transform* spawnerObj, engine::Transform* otherParent) {
    if (!spawnerObj)
        if (engine::GameObject* fallback = defaultSpawningCont.get())
            spawnerObj = &fallback->transform();
    // Parent and spawner are separate: the parent decides the scene and the hierarchy, the spawner
    // the pose. Given `otherParent` but no spawner or fallback, the copy is not moved here.
    engine::Transform* parent = otherParent ? otherParent : spawnerObj;
    // Without a parent the copy goes to the root of the scene this effect plays in, which only
    // an effect in a running scene knows (a template's is its own, and never runs).
    engine::Scene* target =
        parent ? &parent->gameObject().scene() : (isActiveAndEnabled() ? &scene() : nullptr);
    if (!target) {
        engine::log::error("FX: " + gameObject().name() +
                               " was played with no spawning point nor parent, and a template's "
                               "effect has no scene of its own to play in",
                           this);
        return nullptr;
    }
    FX* copy = PoolsManager::InstantiatePrefab<FX>(gameObject(), *target, parent);
    if (!copy) return nullptr;
    // Active before PlayInternal, so that the animator, particles and sound start on a live
    // object.
    copy->gameObject().setActive(true);
    copy->PlayInternal();
    // Placed after it woke, so that an effect parented elsewhere still stands at the spawner.
    if (parent && spawnerObj)
        copy->transform().setPositionAndRotation(spawnerObj->position(), spawnerObj->rotation());
    return copy;
}

FX* FX::TryPlayInstance(FX* fx, engine::Transform* spawnerObj, engine::Transform* otherParent) {
    return fx ? fx->PlayInstance(spawnerObj, otherParent) : nullptr;
}

// Calls PlayInstance on the template's own component, which is not running in a scene, so a
// spawner, a parent or a defaultSpawningCont is needed to supply one.
FX* FX::TryPlayInstance(const engine::AssetRef<engine::Template>& fx, engine::Transform* spawnerObj,
                        engine::Transform* otherParent) {
    if (!fx) return nullptr;
    FX* effect = fx->root().getComponent<FX>();
    if (!effect) {
        engine::log::error("FX: the effect template " + fx.path() + " has no FX on its root");
        return nullptr;
    }
    return effect->PlayInstance(spawnerObj, otherParent);
}

void FX::PlayNow() {
    PlayInstance();
}

void FX::PlayInternal() {
    if (engine::Animator* a = animator.get()) a->SetTrigger("Play");
    PlayParticles();
    // A custom prefab or a clip is enough to play; with neither, SfxInstance keeps its earlier
    // value.
    if (soundFx.customPrefab || soundFx.clip)
        SfxInstance = engine::Ref<SFXInstance>(soundFx.Play(transform()));
    if (cameraTrigger.empty()) return;
    // The camera is looked up at each play, so a change of main camera needs no rewiring. A camera
    // without an FXCamAnimator ignores the trigger.
    if (engine::Camera* camera = engine::Camera::main(scene()))
        if (FXCamAnimator* receiver = camera->getComponent<FXCamAnimator>())
            receiver->Trigger(cameraTrigger);
}

void FX::PlayParticles() {
    // Stopped and cleared first: a pooled copy starts over where it now stands.
    const auto restart = [](engine::ParticleSystem& system) {
        system.stop(true);
        system.play();
    };
    if (engine::ParticleSystem* single = particles.get()) restart(*single);
    for (const engine::Ref<engine::ParticleSystem>& entry : particlesArray)
        if (engine::ParticleSystem* system = entry.get()) restart(*system);
}

// Covers the same systems as PlayParticles but does not pass the flag that clears them; empty
// references are skipped.
void FX::StopParticles() {
    if (engine::ParticleSystem* single = particles.get()) single->stop();
    for (const engine::Ref<engine::ParticleSystem>& entry : particlesArray)
        if (engine::ParticleSystem* system = entry.get()) system->stop();
}

}  // namespace toolkit
