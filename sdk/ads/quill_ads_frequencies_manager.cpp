/*
 * Caps interstitials by finished games and by elapsed game time, using counters that change only
 * when callers report a game through UpdateNoAdsGamesNumber or an ad through AdsSeen.
 */
#include "sdk/ads/quill_ads_frequencies_manager.h"

#include <limits>

#include "engine/core/assets.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace sdk {

void QuillAdsFrequenciesManager::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "quillBrioDef", quillBrioDef);
    engine::visit(v, "currentNoAdsGames", currentNoAdsGames, engine::kFieldRuntime);
    engine::visit(v, "timeSinceLastAd", timeSinceLastAd, engine::kFieldRuntime);
}

void QuillAdsFrequenciesManager::onStart() {
    AdsSeen();
}

bool QuillAdsFrequenciesManager::CanShowInterstitial() {
    if (!quillBrioDef) {
        engine::log::error("QuillAdsFrequenciesManager has no quillBrioDef: no interstitial shows",
                           this);
        return false;
    }
    // Either limit is enough. With maxNoAdsGames 3, a delay of 60 and the last ad at 100, two
    // games at time 150 give false, but a third game, or time 160, gives true. A maxNoAdsGames of
    // 0 allows an ad at once.
    if (currentNoAdsGames >= quillBrioDef->maxNoAdsGames) return true;
    return time().time >= timeSinceLastAd + quillBrioDef->minDelayBetweenAds;
}

void QuillAdsFrequenciesManager::UpdateNoAdsGamesNumber() {
    if (currentNoAdsGames < std::numeric_limits<std::int32_t>::max()) ++currentNoAdsGames;
}

void QuillAdsFrequenciesManager::AdsSeen() {
    currentNoAdsGames = 0;
    timeSinceLastAd = time().time;
}

}  // namespace sdk
