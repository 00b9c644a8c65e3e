#pragma once
// Starts the analytics service before the first frame: on an iPhone once the player has
// answered the tracking-consent request (whatever the answer), elsewhere at once.
#include "engine/core/component.h"
#include "engine/platform/analytics.h"
#include "engine/platform/device.h"

namespace sdk {

class QuillSkeinATTListener : public engine::Component {
public:
    void onStart() override;

    // What onStart does on `platform`.
    void StartAnalytics(engine::RuntimePlatform platform);
    void OnTrackingAuthorization(engine::TrackingAuthorization answer);
};

}  // namespace sdk
