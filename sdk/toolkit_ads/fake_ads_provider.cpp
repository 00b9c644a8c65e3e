/*
 * Hands each show to the panel set for its kind, which keeps the callback and answers it when it
 * closes.
 */
#include "sdk/toolkit_ads/fake_ads_provider.h"

#include <utility>

#include "engine/core/fields.h"

namespace sdk::toolkit_ads {

void FakeAdsProvider::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "fakeVideoAdObj", fakeVideoAdObj);
    engine::visit(v, "fakeRewardedVideoAdObj", fakeRewardedVideoAdObj);
}

void FakeAdsProvider::ShowInterstitialAd(AdCallback callback) {
    // InterstitialReady is true only while this panel is set, so ask it before calling.
    if (UIFakeVideoAd* panel = fakeVideoAdObj.get()) panel->Show(std::move(callback));
}

void FakeAdsProvider::ShowRewardedAd(AdCallback callback) {
    if (UIFakeVideoAd* panel = fakeRewardedVideoAdObj.get()) panel->Show(std::move(callback));
}

}  // namespace sdk::toolkit_ads
