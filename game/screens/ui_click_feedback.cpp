#include "game/screens/ui_click_feedback.h"

#include <vector>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "toolkit/device/vibration_manager.h"

namespace game {

void UIClickFeedback::Click() {
    clickSound.Play(transform());
    // The throttle reads game time, which stands still in a pause: every tick after the first
    // would be held back.
    if (time().timeScale == 0) toolkit::VibrationManager::ResetThrottle();
    toolkit::VibrationManager::Vibrate(toolkit::VibrationType::SMALL);
}

void UIClickFeedback::onCreate() {
    std::vector<engine::Button*> buttons;
    gameObject().getComponentsInChildren(buttons, true);
    for (engine::Button* button : buttons) button->onClick.addListener(*this, [this] { Click(); });
    std::vector<engine::Toggle*> toggles;
    gameObject().getComponentsInChildren(toggles, true);
    for (engine::Toggle* toggle : toggles)
        toggle->onValueChanged.addListener(*this, [this](bool) { Click(); });
}

void UIClickFeedback::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "clickSound", clickSound);
}

}  // namespace game
