#pragma once
// The local ad network's panels as the game's scene has them: a canvas in front with the
// presenter and the three templates, on a local network that starts and loads at once.
#include <string>

#include "engine/core/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/scene.h"
#include "engine/platform/ads/local_ad_network.h"
#include "engine/ui/canvas.h"
#include "engine/ui/register_ui_types.h"
#include "sdk/local_ads/local_ads_presenter.h"
#include "sdk/register_sdk_types.h"
#include "toolkit/ui/register_ui_types.h"

namespace sdk::testing_ads {

inline void registerPanelTypes() {
    static const bool registered = [] {
        engine::registerUiTypes();
        toolkit::registerToolkitUiTypes();
        registerSdkTypes();
        return true;
    }();
    (void)registered;
}

inline engine::LocalAdsConfig instantAds() {
    engine::LocalAdsConfig c;
    c.initLatency = 0;
    c.loadLatency = 0;
    c.adLength = 5;
    c.skipAfter = 3;
    return c;
}

struct AdPanels {
    // `start`: the panels start the network themselves (no provider does).
    AdPanels(engine::Scene& scene, engine::Assets& assets, engine::LocalAdNetwork& network,
             bool start = true) {
        registerPanelTypes();
        scene.setService<engine::AdNetwork>(&network);
        scene.addSystem(network);
        engine::GameObject& root = scene.createObject("AdNetwork");
        root.addComponent<engine::Canvas>().sortOrder = 1000;
        presenter = &root.addComponent<LocalAdsPresenter>();
        const auto add = [&](const char* path) -> engine::GameObject& {
            return engine::instantiate(*assets.load<engine::Template>(path), scene,
                                       &root.transform());
        };
        presenter->interstitial =
            add("templates/ad_interstitial.json").getComponent<UIInterstitialAd>();
        presenter->rewarded =
            add("templates/ad_rewarded.json").getComponent<toolkit_ads::UIFakeVideoAd>();
        presenter->banner = &add("templates/ad_banner.json");
        if (start) network.initialize("test", true, false, nullptr);
    }
    LocalAdsPresenter* presenter = nullptr;
};

}  // namespace sdk::testing_ads
