#pragma once
// A one-shot visual effect: the root of an effect template bundles an optional animator
// (trigger "Play"), particle systems, a sound and a trigger for the camera's animation.
// Gameplay plays an effect by asking the template for a pooled copy at a spawning point:
//
//     toolkit::FX::TryPlayInstance(hitFx, &hitPoint);  // hitFx: a template field
//
// The copy is taken from the PoolsManager and never given back by FX itself: another component
// on the template does that (DelayedDestroy after the effect's length). A copy taken again
// re-triggers "Play", restarts its particles and plays its sound again.
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/asset_ref.h"
#include "engine/core/assets.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/particle_system.h"
#include "toolkit/device/sfx.h"
#include "toolkit/device/sfx_instance.h"

namespace toolkit {

class FX : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    std::vector<engine::Ref<engine::ParticleSystem>> particlesArray;
    SFX soundFx;
    std::string cameraTrigger;  // sent to the main camera's FXCamAnimator
    engine::Ref<engine::GameObject> defaultSpawningCont;
    engine::Ref<engine::ParticleSystem> particles;  // played before the array
    // The instance of the last sound played.
    engine::Ref<SFXInstance> SfxInstance;

    // Plays a pooled copy of this effect (a template's root, or a scene object) at
    // `spawnerObj` (defaultSpawningCont when null), under `otherParent` or else under the
    // spawner, standing at the spawner's position and rotation. Returns the copy. With neither
    // a spawner nor a parent, an effect in the scene plays at the scene's root and a template's
    // is an error line and null (it has no scene to play in).
    FX* PlayInstance(engine::Transform* spawnerObj = nullptr,
                     engine::Transform* otherParent = nullptr);
    // PlayInstance when `fx` is set; nothing otherwise (optional effects).
    static FX* TryPlayInstance(FX* fx, engine::Transform* spawnerObj = nullptr,
                               engine::Transform* otherParent = nullptr);
    // The same with the FX on the root of an effect template (gameplay's effect fields); a
    // template without one is an error line and nothing played.
    static FX* TryPlayInstance(const engine::AssetRef<engine::Template>& fx,
                               engine::Transform* spawnerObj = nullptr,
                               engine::Transform* otherParent = nullptr);
    // A copy at defaultSpawningCont; bindable in data as "PlayNow".
    void PlayNow();

    void PlayParticles();
    void StopParticles();

    void visitFields(engine::FieldVisitor& v) override;
    bool invoke(std::string_view method) override;

protected:
    // This object's own animation, particles, sound and camera trigger.
    void PlayInternal();
};

}  // namespace toolkit
