#include "game/screens/ui_hud.h"

namespace game {

void UIHud::Setup(AppController&) {}

}  // namespace game
