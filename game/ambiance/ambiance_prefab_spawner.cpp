#include "game/ambiance/ambiance_prefab_spawner.h"

#include "game/ambiance/ambiance_controller.h"

namespace game {

void AmbiancePrefabSpawner::visitFields(engine::FieldVisitor& v) {
    toolkit::PrefabSpawner::visitFields(v);
    engine::visit(v, "prefabId", prefabId);
}

void AmbiancePrefabSpawner::onCreate() {
    AmbianceController* controller = AmbianceController::Instance(scene());
    if (!controller) return;
    controller->OnAmbianceChange.addListener(*this, [this] { OnAmbianceChange(); });
    OnAmbianceChange();
}

void AmbiancePrefabSpawner::OnAmbianceChange() {
    // A section on its way out (a warm-up destroys the old one just before the new theme) takes
    // nothing more from the pools: its copies would be destroyed with it.
    if (gameObject().isPendingDestroy()) return;
    AmbianceController* controller = AmbianceController::Instance(scene());
    if (!controller || !controller->CurrentAmbiance) return;
    const SpecialPrefabDef* sp = controller->CurrentAmbiance->GetSpecialPrefab(prefabId);
    if (!sp) return;
    if (instance && sp->prefab.get() == prefab.get()) return;
    Clean();
    prefab = sp->prefab;
    // One draw for the three axes: the point lies on the segment, not anywhere in the box.
    const float r = controller->decorationRandom.value();
    const engine::Vec3 offset = sp->offsetMin + (sp->offsetMax - sp->offsetMin) * r;
    Spawn();
    if (engine::GameObject* spawned = instance.get()) spawned->transform().setLocalPosition(offset);
}

}  // namespace game
