/*
 * Turns the seconds left into the label's text and the close button's visibility each time Present
 * is called; the panel keeps no clock of its own. The label is rewritten only when the whole
 * second changes. A press on the button arrives through invoke and runs onClose; the panel does
 * not hide itself, that is left to whoever set onClose.
 */
#include "sdk/local_ads/ui_interstitial_ad.h"

#include <cmath>

#include "engine/core/fields.h"
#include "toolkit/ui/localization_manager.h"

namespace sdk {

void UIInterstitialAd::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "countdownLabel", countdownLabel);
    engine::visit(v, "closeButton", closeButton);
    engine::visit(v, "countdownKey", countdownKey);
    engine::visit(v, "endedKey", endedKey);
}

bool UIInterstitialAd::invoke(std::string_view method) {
    if (method != "Close") return Component::invoke(method);
    Close();
    return true;
}

void UIInterstitialAd::Present(float secondsLeft, bool closable) {
    // Rounds up, so 4.2 seconds left reads 5 and the ended text waits for 0; negative time counts
    // as 0. As shownSeconds_ starts at -1, the first call writes the label whatever the time.
    const int seconds = int(std::ceil(std::max(secondsLeft, 0.0f)));
    if (engine::TextLabel* label = countdownLabel.get(); label && seconds != shownSeconds_) {
        shownSeconds_ = seconds;
        label->text = countdownText(seconds);
    }
    if (engine::GameObject* button = closeButton.get(); button && button->activeSelf() != closable)
        button->setActive(closable);
}

std::string UIInterstitialAd::countdownText(int seconds) const {
    const toolkit::LocalizationManager* manager = toolkit::LocalizationManager::Instance(scene());
    // Both keys are required, so the countdown and the ended text do not end up in different
    // languages when one key is missing.
    const bool localized =
        manager && manager->CurrentLocale() && !countdownKey.empty() && !endedKey.empty();
    const std::string number = std::to_string(seconds);
    if (!localized) return seconds > 0 ? "Ad ends in " + number : "Ad ended";
    if (seconds <= 0) return manager->Localize(endedKey);
    const std::string_view args[] = {number};
    return manager->LocalizeFormat(countdownKey, args);
}

void UIInterstitialAd::Close() {
    if (onClose) onClose();
}

}  // namespace sdk
