#pragma once

namespace game {

// Registers the configuration components (CoreDefProvider).
void registerConfigTypes();

}  // namespace game
