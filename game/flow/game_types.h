#pragma once

namespace game {

// Registers the game's component types for scene and template files.
void registerGameTypes();

}  // namespace game
