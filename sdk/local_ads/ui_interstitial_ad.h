#pragma once
// The local ad network's full-screen interstitial panel: a countdown to the ad's end and a
// close button that shows once the ad may be closed.
//
//   {"type": "UIInterstitialAd", "countdownLabel": "@countdown", "closeButton": "@close"}
// The close button calls it from data with the method "Close".
#include <functional>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text_label.h"

namespace sdk {

class UIInterstitialAd final : public engine::Component {
public:
    engine::Ref<engine::TextLabel> countdownLabel;
    engine::Ref<engine::GameObject> closeButton;
    // Called when the player presses close.
    std::function<void()> onClose;

    // Shows how long the ad still plays and whether it may be closed.
    void Present(float secondsLeft, bool closable);
    void Close();

    void visitFields(engine::FieldVisitor& v) override;
    bool invoke(std::string_view method) override;

private:
    int shownSeconds_ = -1;
};

}  // namespace sdk
