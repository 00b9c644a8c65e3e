#pragma once
// An ad network that does nothing by itself: the test says what is ready, answers start-up
// and banner loads, and sends the show notices it wants, when it wants. It counts what it was
// asked to do.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/ads/ad_network.h"

namespace sdk::testing_ads {

class ScriptedAdNetwork final : public engine::AdNetwork {
public:
    bool supported = true;
    std::set<std::string> ready;
    engine::AdInitListener* initListener = nullptr;
    std::vector<std::string> shows;  // placements asked to show, in order
    std::vector<engine::AdShowListener*> listeners;
    engine::BannerLoaded bannerLoaded;
    engine::BannerError bannerError;
    int bannerLoads = 0;
    std::vector<std::string> bannersShown;
    int bannerHides = 0;
    std::string gameId;
    float longest = 5;

    bool isSupported() const override { return supported; }
    void initialize(std::string_view id, bool, bool, engine::AdInitListener* l) override {
        gameId = id;
        initListener = l;
    }
    void forgetInitializationListener(engine::AdInitListener& l) override {
        if (initListener == &l) initListener = nullptr;
    }
    bool isInitialized() const override { return true; }
    void load(std::string_view) override {}
    bool isReady(std::string_view p) const override { return ready.contains(std::string(p)); }
    engine::AdShowId show(std::string_view p) override {
        shows.emplace_back(p);
        return engine::AdShowId(shows.size());
    }
    void addListener(engine::AdShowListener& l) override { listeners.push_back(&l); }
    void removeListener(engine::AdShowListener& l) override { std::erase(listeners, &l); }
    float longestShowSeconds() const override { return longest; }
    void setBannerPosition(engine::BannerPosition) override {}
    void loadBanner(std::string_view, engine::BannerLoaded loaded,
                    engine::BannerError error) override {
        ++bannerLoads;
        bannerLoaded = std::move(loaded);
        bannerError = std::move(error);
    }
    void showBanner(std::string_view p) override { bannersShown.emplace_back(p); }
    void hideBanner() override { ++bannerHides; }

    // Sends a notice to every listener registered now.
    void finish(const std::string& placement, engine::AdShowId show, engine::AdShowResult r) {
        for (engine::AdShowListener* l : std::vector(listeners))
            l->onShowFinished(placement, show, r);
    }
    void error(const std::string& placement, engine::AdShowId show, const std::string& message) {
        for (engine::AdShowListener* l : std::vector(listeners))
            l->onShowError(placement, show, message);
    }
};

}  // namespace sdk::testing_ads
