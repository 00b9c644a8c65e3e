/*
 * Follows one ad show from registration to a single answer. Finish and error notices pass through
 * mine() and end in answer(), which the owner may also call itself. The owner must hand over the
 * show's id with listenTo, as no notice matches before that.
 */
#include "sdk/ads/quill_ads_listener.h"

#include <utility>

#include "engine/core/log.h"

namespace sdk {

QuillAdsListener::QuillAdsListener(engine::AdNetwork& network, std::string placementId,
                                   AdCallback done)
    : callback(std::move(done)), network_(network), placementId_(std::move(placementId)) {
    network_.addListener(*this);
}

// Unregisters a listener still waiting, without calling its callback; the network must therefore
// outlive it.
QuillAdsListener::~QuillAdsListener() {
    if (!answered_) network_.removeListener(*this);
}

// The id tells apart two shows of one placement: a listener for show 7 ignores a late notice for
// show 6.
bool QuillAdsListener::mine(const std::string& placementId, engine::AdShowId show) const {
    return !answered_ && show_ != 0 && show == show_ && placementId == placementId_;
}

void QuillAdsListener::answer(AdResult result) {
    if (answered_) return;
    // Set before the callback runs, so a nested answer() returns at once. An empty callback still
    // counts as answered.
    answered_ = true;
    network_.removeListener(*this);
    // Last: the callback may start the next show, which retires this listener.
    if (AdCallback done = std::move(callback)) done(result);
}

void QuillAdsListener::onShowFinished(const std::string& placementId, engine::AdShowId show,
                                      engine::AdShowResult result) {
    if (!mine(placementId, show)) return;
    switch (result) {
        case engine::AdShowResult::Finished:
            return answer(AdResult::Finished);
        case engine::AdShowResult::Skipped:
            return answer(AdResult::Skipped);
        case engine::AdShowResult::Failed:
            break;
    }
    answer(AdResult::Failed);
}

void QuillAdsListener::onShowError(const std::string& placementId, engine::AdShowId show,
                                   const std::string& message) {
    if (!mine(placementId, show)) return;
    engine::log::info("Orrin Ads Error : " + message);
    answer(AdResult::Failed);
}

}  // namespace sdk
