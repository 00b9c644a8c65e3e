/*
 * Shows and hides a menu, by animation where the animator has the matching parameter and by
 * switching the object on or off otherwise. Show and Hide also raise their events and keep the
 * controller's popup stack in step; the menu works without a controller, after one error. An
 * animated Hide leaves the object active, and DisableNow, callable by name, switches it off.
 * During that time the menu's touch blocking is suspended, and Show, DisableNow or an unanimated
 * Hide restores it.
 */
#include "toolkit/ui/ui_menu_base.h"

#include <string>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/group_alpha.h"
#include "toolkit/ui/ui_menus_controller.h"

namespace toolkit {

void UIMenuBase::Show() {
    // Comes first because GetAnimParameter ignores an animator whose object is inactive, and that
    // may be this very object.
    gameObject().setActive(true);
    if (engine::GameObject* extra = toEnableOnShow.get()) extra->setActive(true);
    setTakesTouches(true);
    // Drops a "Hide" still pending from an earlier call, so it does not play after the "Show".
    ResetTrigger("Hide");
    if (const std::optional<int> show = GetAnimParameter("Show")) {
        animator->SetTrigger(*show);
        lastTrigger_ = "Show";
    }
    onShow.invoke(gameObject().name());
    if (UIMenusController* owner = controller()) owner->PushPopup(*this);
}

void UIMenuBase::Hide() {
    // Raised before the menu leaves the stack and while its object is still active, so listeners
    // see it as it was.
    onHide.invoke(gameObject().name());
    if (UIMenusController* owner = controller()) owner->PopPopup(*this);
    ResetTrigger("Show");
    if (const std::optional<int> hide = GetAnimParameter("Hide")) {
        animator->SetTrigger(*hide);
        lastTrigger_ = "Hide";
        setTakesTouches(false);
    } else {
        // Restores the touch setting in case an earlier animated Hide changed it, so the object is
        // not switched off with that change left in place.
        setTakesTouches(true);
        gameObject().setActive(false);
    }
}

bool UIMenuBase::OnBack() {
    // False tells the caller that the menu did not use the back action.
    if (!hideOnBack) return false;
    Hide();
    return true;
}

// Raises no event and leaves the popup stack alone; Hide has done both by the time an animated
// hide ends.
void UIMenuBase::DisableNow() {
    setTakesTouches(true);
    gameObject().setActive(false);
}

void UIMenuBase::onStart() {
    if (lastTrigger_.empty()) return;
    // Sends the last trigger again, for a Show or Hide that ran before onStart. If neither set a
    // trigger, lastTrigger_ is empty and nothing is sent.
    if (const std::optional<int> trigger = GetAnimParameter(lastTrigger_))
        animator->SetTrigger(*trigger);
}

void UIMenuBase::SetMenuController(UIMenusController* controller) {
    menuController_ = controller;
}

UIMenusController* UIMenuBase::menuController() const {
    return menuController_.get();
}

void UIMenuBase::ResetTrigger(std::string_view id) {
    if (const std::optional<int> trigger = GetAnimParameter(id)) animator->ResetTrigger(*trigger);
}

// Finds the parameter's hash by name, or nothing if the animator is unset, its object is off or
// the name is absent. A result also means animator is set, which is why callers dereference it
// without a check.
std::optional<int> UIMenuBase::GetAnimParameter(std::string_view name) const {
    const engine::Animator* a = animator.get();
    if (!a || !a->gameObject().activeSelf()) return std::nullopt;
    for (const engine::AnimatorParameter& p : a->parameters()) {
        if (p.name == name) return p.nameHash;
    }
    return std::nullopt;
}

void UIMenuBase::OnInteraction(std::string_view interactionId) {
    onInteraction.invoke(gameObject().name(), interactionId);
}

UIMenusController* UIMenuBase::controller() {
    UIMenusController* owner = menuController_.get();
    if (!owner && !reportedNoController_) {
        reportedNoController_ = true;
        engine::log::error("Menu " + std::string(gameObject().name()) +
                               " has no menu controller above it: it shows and hides without the "
                               "popup stack",
                           this);
    }
    return owner;
}

// A menu whose hide animation plays lets touches through its widgets, so they cannot be
// pressed again on their way out.
void UIMenuBase::setTakesTouches(bool takes) {
    // Acts only on a change. A second Hide during the animation would otherwise save the suspended
    // false as the original setting and lose the real one.
    if (takes == !hiding_) return;
    hiding_ = !takes;
    engine::GroupAlpha* group = getComponent<engine::GroupAlpha>();
    // The setting lives on a group component, so one is added when the menu has none.
    if (!group) group = &gameObject().addComponent<engine::GroupAlpha>();
    if (takes) {
        group->blocksTouches = blockedBeforeHiding_;
    } else {
        // Saves the menu's own setting for the way back: a group that did not block touches before
        // hiding does not start to block them afterwards.
        blockedBeforeHiding_ = group->blocksTouches;
        group->blocksTouches = false;
    }
}

void UIMenuBase::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "animator", animator);
    engine::visit(v, "toEnableOnShow", toEnableOnShow);
    engine::visit(v, "hideOnBack", hideOnBack);
    engine::visit(v, "onShow", onShow);
    engine::visit(v, "onHide", onHide);
    engine::visit(v, "onInteraction", onInteraction);
}

bool UIMenuBase::invoke(std::string_view method) {
    if (method == "Show") {
        Show();
    } else if (method == "Hide") {
        Hide();
    } else if (method == "DisableNow") {
        DisableNow();
    } else {
        // Unknown names go to the base class, whose answer is returned as it is.
        return Component::invoke(method);
    }
    return true;
}

}  // namespace toolkit
