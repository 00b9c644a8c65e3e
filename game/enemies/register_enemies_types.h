#pragma once

namespace game {

// Registers the enemy components (agent, registry, controller, spawner, patrol, corpse turn).
void registerEnemiesTypes();

}  // namespace game
