#pragma once

namespace game {

// The screens' component types: the root, the menus, the pause, the click feedback, the coins
// and the section progress.
void registerScreensTypes();

}  // namespace game
