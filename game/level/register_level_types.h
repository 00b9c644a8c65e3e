#pragma once

namespace game {

// Registers the level and ground components (Section, GroundGenerator, GroundPrefab,
// CombinedMesh, ForceWorldScale).
void registerLevelTypes();

}  // namespace game
