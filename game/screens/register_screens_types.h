#pragma once

namespace game {

// The game's screens and their widgets.
void registerScreensTypes();

}  // namespace game
