#pragma once
// The local ad network's full-screen interstitial panel: a countdown to the ad's end and a
// close button that shows once the ad may be closed.
//
//   {"type": "UIInterstitialAd", "countdownLabel": "@countdown", "closeButton": "@close",
//    "countdownKey": "fmt_ad_ends_in", "endedKey": "ad_ended"}
// With the keys and a scene localisation the countdown speaks the current language (the key's
// text filled with the seconds); otherwise English.
// The close button calls it from data with the method "Close".
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text_label.h"

namespace sdk {

class UIInterstitialAd final : public engine::Component {
public:
    engine::Ref<engine::TextLabel> countdownLabel;
    engine::Ref<engine::GameObject> closeButton;
    std::string countdownKey;
    std::string endedKey;
    // Called when the player presses close.
    std::function<void()> onClose;

    // Shows how long the ad still plays and whether it may be closed.
    void Present(float secondsLeft, bool closable);
    void Close();

    void visitFields(engine::FieldVisitor& v) override;
    bool invoke(std::string_view method) override;

private:
    std::string countdownText(int seconds) const;

    int shownSeconds_ = -1;
};

}  // namespace sdk
