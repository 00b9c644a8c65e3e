#pragma once
// Opens the store page where the player rates the game: the address of the running platform in
// the rating configuration.
//
//   config/Rating.json: {"platformsConf": [{"platform": "Android", "ratingUrl": "https://..."}]}
//   {"type": "RatingManager", "conf": "config/Rating.json"}
#include <string>
#include <vector>

#include "engine/core/asset_ref.h"
#include "engine/platform/device.h"
#include "toolkit/core/unique_instance.h"

namespace toolkit {

struct RatingPlatformConf {
    engine::RuntimePlatform platform = engine::RuntimePlatform::Android;
    std::string ratingUrl;

    void visitFields(engine::FieldVisitor& v);
};

struct RatingConf {
    std::vector<RatingPlatformConf> platformsConf;

    void visitFields(engine::FieldVisitor& v);
};

class RatingManager : public UniqueInstance<RatingManager> {
public:
    engine::AssetRef<RatingConf> conf;

    void visitFields(engine::FieldVisitor& v) override;

    // Opens the first address given for the running platform. True only when it was opened: no
    // address for this platform, or one the platform refuses to open, is false.
    bool OpenRating();
    // For buttons: the scene's manager opens the page, if the scene has one.
    static void TryOpenRating(const engine::Scene& scene);
};

}  // namespace toolkit
