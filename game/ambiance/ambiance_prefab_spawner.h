#pragma once
// A decoration anchor: spawns the template the current ambiance names for `prefabId`, at a
// random point of the segment between the entry's offsetMin and offsetMax, and swaps it when a
// later theme names a different template. It listens for as long as it lives; with no
// ambiance controller in the scene at its creation it stays empty.
#include <string>

#include "toolkit/core/prefab_spawner.h"

namespace game {

class AmbiancePrefabSpawner : public toolkit::PrefabSpawner {
public:
    std::string prefabId;

    void OnAmbianceChange();

    void visitFields(engine::FieldVisitor& v) override;
    void onCreate() override;
};

}  // namespace game
