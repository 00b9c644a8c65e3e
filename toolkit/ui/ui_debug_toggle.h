#pragma once
// The hidden way into the debug tools: an invisible button that opens the panel after
// `tryOpenTapCount` quick taps (or a long press on a hold button), the panel's tools behind a
// password until it is given.
//
// States: closed and locked (only the invisible toggle), open and locked (the password entry),
// open and unlocked (the tools), closed and unlocked (the toggle visible unless
// forceUnlockHideToggle). A development build starts unlocked unless lockInEditor; a build that
// ships has no default password, and without one set in the content the toggle and its panels
// stay off for good.
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/platform/device.h"
#include "engine/ui/button.h"
#include "engine/ui/group_alpha.h"
#include "engine/ui/text_input.h"
#include "toolkit/ui/ui_hold_button.h"

namespace toolkit {

class UIDebugToggle : public engine::Component {
public:
    engine::Ref<engine::GroupAlpha> debugToggle;  // its object carries the button tapped
    engine::Ref<engine::GameObject> nonLockedPanel;
    engine::Ref<engine::GameObject> lockedPanel;
    bool lockInEditor = false;
    int tryOpenTapCount = 4;
    float maxTryOpenDt = 0.25f;  // unscaled seconds between two counted taps
    engine::Ref<engine::GameObject> passwordPanel;
    bool passwordLocked = true;
    std::string password;  // empty: the build's default (see defaultDebugPassword)
    engine::Ref<UIHoldButton> holdUnlockButton;
    engine::Ref<engine::TextInput> passInput;
    engine::Ref<engine::Button> passSumbitButton;
    bool forceUnlockHideToggle = false;
    float lastTryOpenTime = 0;
    int tryOpenCount = 0;
    bool isVisible = false;
    // The password when the content sets none; a test may stand in a shipping build's (none).
    std::string_view buildDefaultPassword = engine::defaultDebugPassword();

    void visitFields(engine::FieldVisitor& v) override;
    void onCreate() override;

    void SetEnabled(bool enabled);
    void ToggleClicked();
    void SubmitPassword();

    // False in a build that ships with no password set: the tools cannot be reached.
    bool available() const { return !expectedPassword().empty(); }

private:
    std::string expectedPassword() const;
};

}  // namespace toolkit
