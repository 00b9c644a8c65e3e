/*
 * Passes the app on to the coin counter, or does nothing without one.
 */
#include "game/screens/ui_hud.h"

#include "engine/core/fields.h"

namespace game {

void UIHud::Setup(AppController& app) {
    if (UICoins* counter = coins.get()) counter->Setup(app);
}

void UIHud::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "coins", coins);
}

}  // namespace game
