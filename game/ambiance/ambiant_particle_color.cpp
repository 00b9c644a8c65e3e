/*
 * Looks up the colour id in the controller's current theme and hands it to the particle system,
 * once at start and again on each OnAmbianceChange.
 */
#include "game/ambiance/ambiant_particle_color.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "game/ambiance/ambiance_controller.h"

namespace game {

void AmbiantParticleColor::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "id", id);
    engine::visit(v, "part", part, engine::kFieldRuntime);
}

void AmbiantParticleColor::onStart() {
    // Set before the first onAmbianceChange call, which does nothing while part is empty.
    part = getComponent<engine::ParticleSystem>();
    AmbianceController* controller = AmbianceController::Instance(scene());
    if (!controller) return;
    controller->OnAmbianceChange.addListener(*this, [this] { onAmbianceChange(); });
    // A theme applied before the listener was added has already fired its event, so its colour is
    // fetched directly.
    onAmbianceChange();
}

void AmbiantParticleColor::onAmbianceChange() {
    engine::ParticleSystem* system = part.get();
    if (!system || gameObject().isPendingDestroy()) return;
    const AmbianceController* controller = AmbianceController::Instance(scene());
    if (!controller || !controller->CurrentAmbiance) return;
    const SpecialColorDef* sc = controller->CurrentAmbiance->GetSpecialColor(id);
    // A theme without this id leaves the previous start colour.
    if (!sc) return;
    system->setStartColor(sc->color);
}

}  // namespace game
