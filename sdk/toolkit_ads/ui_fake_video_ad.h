#pragma once
// A fake video on a screen panel: shown with a callback, its gauge fills over `duration`
// seconds of real time (it runs on while the game's time is paused) and its finish button
// shows once the gauge is full. Finish answers Finished; Skip, when allowed, Skipped. Either
// closes the panel.
//
//   {"type": "UIFakeVideoAd", "duration": 5, "canSkip": true, "gaugeImage": "@gauge",
//    "finishButton": "@finish"}
// Buttons call it from data with the methods "Finish" and "Skip".
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "sdk/toolkit_ads/ad_result.h"

namespace sdk::toolkit_ads {

class UIFakeVideoAd final : public engine::Component {
public:
    AdCallback callback;
    float duration = 5.0f;
    bool canSkip = false;
    engine::Ref<engine::Image> gaugeImage;
    engine::Ref<engine::GameObject> finishButton;
    float startTime = 0;  // unscaled seconds

    void Show(AdCallback callback);
    void Finish();
    void Skip();
    // How far the video went, 0 at its start, 1 or more once it ended.
    float Progress() const;

    void visitFields(engine::FieldVisitor& v) override;
    bool invoke(std::string_view method) override;
    void update() override;

private:
    void Close(AdResult result);
};

}  // namespace sdk::toolkit_ads
