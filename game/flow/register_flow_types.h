#pragma once

namespace game {

// Registers the run flow components (CoreController, ScoreController).
void registerFlowTypes();

}  // namespace game
