/*
 * Runs a small state machine over two flags, isVisible and passwordLocked. onCreate sets the
 * starting lock, closes everything and wires the buttons; taps, a long press and a submitted
 * password then all end in SetEnabled, which alone switches the panels and the toggle's alpha. The
 * lock is lifted only by SubmitPassword, and closing the panel does not restore it.
 */
#include "toolkit/ui/ui_debug_toggle.h"

#include "engine/core/fields.h"
#include "engine/core/time.h"

namespace toolkit {
namespace {

void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->setActive(active);
}

}  // namespace

void UIDebugToggle::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "debugToggle", debugToggle);
    engine::visit(v, "nonLockedPanel", nonLockedPanel);
    engine::visit(v, "lockedPanel", lockedPanel);
    engine::visit(v, "lockInEditor", lockInEditor);
    engine::visit(v, "tryOpenTapCount", tryOpenTapCount);
    engine::visit(v, "maxTryOpenDt", maxTryOpenDt);
    engine::visit(v, "passwordPanel", passwordPanel);
    engine::visit(v, "password", password);
    engine::visit(v, "holdUnlockButton", holdUnlockButton);
    engine::visit(v, "passInput", passInput);
    engine::visit(v, "passSumbitButton", passSumbitButton);
    engine::visit(v, "forceUnlockHideToggle", forceUnlockHideToggle);
}

// The content's own password wins; the build's default is used only when that is empty.
std::string UIDebugToggle::expectedPassword() const {
    return password.empty() ? std::string(buildDefaultPassword) : password;
}

void UIDebugToggle::onCreate() {
    passwordLocked = engine::isDevelopmentBuild() ? lockInEditor : true;
    // Runs before the availability check, so the panels are closed even when setup stops there.
    SetEnabled(false);
    if (!available()) {
        // A shipping build without a password of its own: nothing to tap, nothing to open.
        if (engine::GroupAlpha* toggle = debugToggle.get()) toggle->gameObject().setActive(false);
        return;
    }
    engine::GroupAlpha* toggle = debugToggle.get();
    if (engine::Button* button =
            toggle ? toggle->gameObject().getComponent<engine::Button>() : nullptr)
        button->onClick.addListener(*this, [this] { ToggleClicked(); });
    if (engine::Button* submit = passSumbitButton.get())
        submit->onClick.addListener(*this, [this] { SubmitPassword(); });
    // A long press skips the tap count but not the lock: while locked it opens the password entry.
    if (UIHoldButton* hold = holdUnlockButton.get())
        hold->onHold.addListener(*this, [this] { SetEnabled(true); });
}

void UIDebugToggle::SetEnabled(bool enabled) {
    // Every way of opening passes here, so this one test keeps the panels shut when no password
    // exists.
    if (enabled && !available()) enabled = false;
    // lockedPanel holds what the lock guards, so it shows once the lock is off; passwordPanel
    // takes its place until then, and nonLockedPanel shows in both cases.
    setActive(lockedPanel, enabled && !passwordLocked);
    setActive(passwordPanel, enabled && passwordLocked);
    setActive(nonLockedPanel, enabled);
    if (engine::GroupAlpha* toggle = debugToggle.get())
        toggle->alpha = enabled || (!passwordLocked && !forceUnlockHideToggle) ? 1.0f : 0.0f;
    isVisible = enabled;
}

void UIDebugToggle::ToggleClicked() {
    if (isVisible) {
        SetEnabled(false);
        return;
    }
    if (!passwordLocked) {
        SetEnabled(true);
        return;
    }
    const float now = time().unscaledTime;
    // A gap longer than maxTryOpenDt restarts the count at 1. With the defaults, taps at 10.0,
    // 10.2, 10.4 and 10.6 count 1, 2, 3, 4 and the last one opens; a tap at 10.9 instead of 10.6
    // would count as 1.
    tryOpenCount = now - lastTryOpenTime > maxTryOpenDt ? 1 : tryOpenCount + 1;
    if (tryOpenCount >= tryOpenTapCount) SetEnabled(true);
    lastTryOpenTime = now;
}

void UIDebugToggle::SubmitPassword() {
    const engine::TextInput* input = passInput.get();
    if (!input || !available() || input->text != expectedPassword()) return;
    passwordLocked = false;
    // Called again while already open, to swap the password entry for the tools.
    SetEnabled(true);
}

}  // namespace toolkit
