/*
 * Keeps the application controller that menus work through. Setup stores it before calling
 * OnSetup, so an override can already use appController and core() there.
 */
#include "game/screens/ui_menu.h"

#include "engine/core/fields.h"
#include "game/flow/shell/app_controller.h"

namespace game {

void UIMenu::Setup(AppController& controller) {
    appController = engine::Ref<AppController>(&controller);
    OnSetup();
}

void UIMenu::visitFields(engine::FieldVisitor& v) {
    UIMenuBase::visitFields(v);
    engine::visit(v, "appController", appController, engine::kFieldRuntime);
}

CoreController* UIMenu::core() const {
    AppController* app = appController.get();
    return app ? app->coreGame.get() : nullptr;
}

}  // namespace game
