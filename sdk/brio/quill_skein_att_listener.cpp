/*
 * Initializes analytics along one of two paths chosen by platform: directly, or from the callback
 * of the tracking request on an iPhone. StartAnalytics takes the platform as a parameter, so
 * either path can be run on any device.
 */
#include "sdk/brio/quill_skein_att_listener.h"

#include "engine/core/ref.h"

namespace sdk {

void QuillSkeinATTListener::onStart() {
    StartAnalytics(engine::runtimePlatform());
}

void QuillSkeinATTListener::StartAnalytics(engine::RuntimePlatform platform) {
    engine::Analytics& analytics = engine::analytics(scene());
    if (platform != engine::RuntimePlatform::IPhonePlayer) {
        analytics.initialize();
        return;
    }
    // If the component is gone when the answer arrives, the callback does nothing.
    engine::Ref<QuillSkeinATTListener> self(this);
    analytics.requestTrackingAuthorization([self](engine::TrackingAuthorization answer) {
        if (QuillSkeinATTListener* listener = self.get()) listener->OnTrackingAuthorization(answer);
    });
}

void QuillSkeinATTListener::OnTrackingAuthorization(engine::TrackingAuthorization /*answer*/) {
    engine::analytics(scene()).initialize();
}

}  // namespace sdk
