/*
 * Resolves a feature id to on or off by taking the feature's default and applying the entries that
 * match the player's cohort. IsFeatureActive puts a map of earlier answers in front of that
 * search, and missing references log an error and count as off or as no match.
 */
#include "sdk/cohorts/ab_features_controller.h"

#include "engine/core/assets.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"

namespace sdk {

void ABFeaturesController::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "cohortProvider", cohortProvider);
    engine::visit(v, "def", def);
}

// With useCache false the map is neither read nor written, so an older cached answer stays. A
// false given for an unknown id or a missing def is cached like any other.
bool ABFeaturesController::IsFeatureActive(const std::string& id, bool useCache) {
    if (!useCache) return CheckFeatureActiveInternal(id);
    if (std::optional<bool> cached = GetCachedValue(id)) return *cached;
    const bool value = CheckFeatureActiveInternal(id);
    CacheValue(id, value);
    return value;
}

void ABFeaturesController::ClearCache() {
    features.clear();
}

std::optional<bool> ABFeaturesController::GetCachedValue(const std::string& id) const {
    const auto it = features.find(id);
    if (it == features.end()) return std::nullopt;
    return it->second;
}

void ABFeaturesController::CacheValue(const std::string& id, bool value) {
    features[id] = value;
}

bool ABFeaturesController::CheckFeatureActiveInternal(const std::string& id) {
    if (!def) {
        engine::log::error("ABFeaturesController has no def: every feature is off", this);
        return false;
    }
    for (const ABFeature& feature : def->features) {
        if (feature.id != id) continue;
        // The loop doesn't stop at a match: default off, then entries A on and A off, gives off
        // for cohort A. With duplicate ids only the first feature counts.
        bool value = feature.defaultOn;
        for (const ABCohortDef& entry : feature.modifierCohort)
            if (CohortIs(entry.cohort)) value = entry.onModifier;
        return value;
    }
    return false;
}

bool ABFeaturesController::CohortIs(const std::string& value) {
    if (!cohortProvider) {
        engine::log::error("ABFeaturesController has no cohortProvider: no cohort matches", this);
        return false;
    }
    return cohortProvider->GetPlayerCohort() == value;
}

}  // namespace sdk
