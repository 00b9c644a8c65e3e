/*
 * Binds the ad settings to their field names and picks the network configuration for the running
 * platform.
 */
#include "sdk/ads/quill_brio_def.h"

#include "engine/core/fields.h"
#include "engine/platform/device.h"

namespace sdk {

void QuillBrioPlatformConf::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "rewardedPlacementId", rewardedPlacementId);
    engine::visit(v, "simplePlacementId", simplePlacementId);
    engine::visit(v, "bannerPlacementId", bannerPlacementId);
    // If this stays empty, QuillOrrinAdsProvider::onCreate returns before it starts the network.
    engine::visit(v, "gameId", gameId);
}

void QuillBrioDef::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "androidConf", androidConf);
    engine::visit(v, "iosConf", iosConf);
    engine::visit(v, "desktopConf", desktopConf);
    engine::visit(v, "testMode", testMode);
    engine::visit(v, "enablePerPlacementLoad", enablePerPlacementLoad);
    engine::visit(v, "maxNoAdsGames", maxNoAdsGames);
    engine::visit(v, "minDelayBetweenAds", minDelayBetweenAds);
}

// The reference points into this asset and is valid only as long as it; the provider copies the
// placement ids out. Platforms other than Android and iOS get desktopConf.
const QuillBrioPlatformConf& QuillBrioDef::platformConf() const {
    switch (engine::runtimePlatform()) {
        case engine::RuntimePlatform::Android:
            return androidConf;
        case engine::RuntimePlatform::IPhonePlayer:
            return iosConf;
        default:
            return desktopConf;
    }
}

}  // namespace sdk
