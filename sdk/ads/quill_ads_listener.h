#pragma once
// One show's listener: registered with the ad network when made, it turns the network's finish
// or error notice for its own show into an AdResult, once, and unregisters. Notices about other
// placements or other shows are not its business.
#include <string>

#include "engine/platform/ads/ad_network.h"
#include "sdk/ads/ad_result.h"

namespace sdk {

class QuillAdsListener final : public engine::AdShowListener {
public:
    QuillAdsListener(engine::AdNetwork& network, std::string placementId, AdCallback done);
    ~QuillAdsListener() override;
    QuillAdsListener(const QuillAdsListener&) = delete;
    QuillAdsListener& operator=(const QuillAdsListener&) = delete;

    AdCallback callback;

    // The show it answers for, once the network gave its id.
    void listenTo(engine::AdShowId show) { show_ = show; }
    bool answered() const { return answered_; }
    // Answers now, if it has not yet: unregisters, then calls the callback.
    void answer(AdResult result);

    void onAdReady(const std::string&) override {}
    void onShowStart(const std::string&, engine::AdShowId) override {}
    void onShowFinished(const std::string& placementId, engine::AdShowId show,
                        engine::AdShowResult result) override;
    void onShowError(const std::string& placementId, engine::AdShowId show,
                     const std::string& message) override;

private:
    bool mine(const std::string& placementId, engine::AdShowId show) const;

    engine::AdNetwork& network_;
    std::string placementId_;
    engine::AdShowId show_ = 0;
    bool answered_ = false;
};

}  // namespace sdk
