/*
 * Gathers the menus below its object once, at creation, and from then on passes hide requests and
 * the back key to them. Each menu is given this controller before any is shown or hidden, because
 * a menu reaches the popup stack through it. PushPopup and PopPopup change that stack, and update
 * reads it when the back key is released.
 */
#include "toolkit/ui/ui_menus_controller.h"

#include <algorithm>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "toolkit/ui/ui_menu_base.h"

namespace toolkit {

void UIMenusController::HideAll() {
    HideAllExcept(nullptr);
}

void UIMenusController::HideAllExcept(const UIMenuBase* except) {
    for (const engine::Ref<UIMenuBase>& ref : allSubMenus_) {
        UIMenuBase* menu = ref.get();
        if (menu && menu != except) menu->Hide();
    }
}

void UIMenusController::PushPopup(UIMenuBase& popup) {
    popupStack_.emplace_back(popup);
}

// Entries are matched by address: popping A from A, B, A leaves only B, and popping a menu that is
// not there changes nothing.
void UIMenusController::PopPopup(const UIMenuBase& popup) {
    std::erase_if(popupStack_,
                  [&](const engine::Ref<UIMenuBase>& entry) { return entry.get() == &popup; });
}

void UIMenusController::ShowDebug(bool /*state*/) {}

void UIMenusController::InitSubMenu(UIMenuBase& menu) {
    menu.SetMenuController(this);
}

void UIMenusController::onCreate() {
    std::vector<UIMenuBase*> found;
    gameObject().getComponentsInChildren(found, true);
    allSubMenus_.assign(found.begin(), found.end());
    for (UIMenuBase* menu : found) InitSubMenu(*menu);
    if (UIMenuBase* first = defaultMenu.get()) {
        first->Show();
        HideAllExcept(first);
    } else {
        HideAll();
    }
}

void UIMenusController::update() {
    const engine::Input* input = scene().service<engine::Input>();
    if (!input || !input->backReleased()) return;
    // Hiding a menu takes it off the stack: walk a copy.
    backWalk_.assign(popupStack_.begin(), popupStack_.end());
    // From the top down: with A below B, B is asked first and A only if B's OnBack returns false.
    // Null entries are passed over.
    for (auto it = backWalk_.rbegin(); it != backWalk_.rend(); ++it) {
        UIMenuBase* menu = it->get();
        if (menu && menu->OnBack()) break;
    }
}

void UIMenusController::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "defaultMenu", defaultMenu);
}

bool UIMenusController::invoke(std::string_view method) {
    if (method == "HideAll") {
        HideAll();
        return true;
    }
    return Component::invoke(method);
}

}  // namespace toolkit
