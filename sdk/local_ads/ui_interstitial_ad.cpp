#include "sdk/local_ads/ui_interstitial_ad.h"

#include <cmath>

#include "engine/core/fields.h"

namespace sdk {

void UIInterstitialAd::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "countdownLabel", countdownLabel);
    engine::visit(v, "closeButton", closeButton);
}

bool UIInterstitialAd::invoke(std::string_view method) {
    if (method != "Close") return Component::invoke(method);
    Close();
    return true;
}

void UIInterstitialAd::Present(float secondsLeft, bool closable) {
    const int seconds = int(std::ceil(std::max(secondsLeft, 0.0f)));
    if (engine::TextLabel* label = countdownLabel.get(); label && seconds != shownSeconds_) {
        shownSeconds_ = seconds;
        label->text = seconds > 0 ? "Ad ends in " + std::to_string(seconds) : "Ad ended";
    }
    if (engine::GameObject* button = closeButton.get(); button && button->activeSelf() != closable)
        button->setActive(closable);
}

void UIInterstitialAd::Close() {
    if (onClose) onClose();
}

}  // namespace sdk
