/*
 * Looks up the running platform's address in the rating configuration and opens it. TryOpenRating
 * only finds the scene's manager and leaves the search to OpenRating; a missing manager or a
 * missing address ends in a logged error.
 */
#include "toolkit/device/rating_manager.h"

#include "engine/core/assets.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/platform/open_url.h"

namespace toolkit {

void RatingPlatformConf::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "platform", platform);
    engine::visit(v, "ratingUrl", ratingUrl);
}

void RatingConf::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "platformsConf", platformsConf);
}

void RatingManager::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "conf", conf);
}

bool RatingManager::OpenRating() {
    const engine::RuntimePlatform running = engine::runtimePlatform();
    // The first matching entry decides. Its result is returned even when the address does not
    // open, so a second entry for the same platform is not tried.
    if (const RatingConf* c = conf.get())
        for (const RatingPlatformConf& entry : c->platformsConf)
            if (entry.platform == running) return engine::openUrl(entry.ratingUrl);
    engine::log::error("OpenRating called but no conf defined for current platform.", this);
    return false;
}

void RatingManager::TryOpenRating(const engine::Scene& scene) {
    RatingManager* manager = Instance(scene);
    if (!manager) {
        engine::log::error("TryOpenRating but there is not RatingManager instance in the scene.");
        return;
    }
    manager->OpenRating();
}

}  // namespace toolkit
