#pragma once

namespace game {

// The screens' component types: the root, the menus, the pause and the click feedback.
void registerScreensTypes();

}  // namespace game
