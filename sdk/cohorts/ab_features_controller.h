#pragma once
// Answers whether a named feature is on for this player, from the features' configuration and
// the player's cohort, and keeps each answer until ClearCache (a cohort changed later does not
// change an answer already given from the cache).
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/asset_ref.h"
#include "engine/core/ref.h"
#include "sdk/cohorts/ab_features_def.h"
#include "sdk/cohorts/iab_cohort_provider.h"
#include "toolkit/core/unique_instance.h"

namespace sdk {

class ABFeaturesController : public toolkit::UniqueInstance<ABFeaturesController> {
public:
    engine::Ref<IABCohortProvider> cohortProvider;
    engine::AssetRef<ABFeaturesDef> def;

    void visitFields(engine::FieldVisitor& v) override;

    // A feature the configuration does not hold is off.
    bool IsFeatureActive(const std::string& id, bool useCache = true);
    void ClearCache();

private:
    std::optional<bool> GetCachedValue(const std::string& id) const;
    void CacheValue(const std::string& id, bool value);
    bool CheckFeatureActiveInternal(const std::string& id);
    // The player's cohort is `value`; this may load or draw it first.
    bool CohortIs(const std::string& value);

    std::map<std::string, bool, std::less<>> features;
};

}  // namespace sdk
