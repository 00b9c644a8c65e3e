#pragma once

namespace game {

// Registers the component types of the run: the core controller, the score and the run's music.
void registerRunTypes();

}  // namespace game
