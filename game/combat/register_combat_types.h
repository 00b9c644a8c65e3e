#pragma once

namespace game {

// Registers the combat components (damage model, locomotion, player, follow camera).
void registerCombatTypes();

}  // namespace game
