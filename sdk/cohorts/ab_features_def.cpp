/*
 * Names the fields of the nested feature types for a field visitor, from the feature list down to
 * each cohort's override; the names passed here identify the fields.
 */
#include "sdk/cohorts/ab_features_def.h"

#include "engine/core/fields.h"

namespace sdk {

void ABCohortDef::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "cohort", cohort);
    engine::visit(v, "onModifier", onModifier);
}

void ABFeature::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "id", id);
    engine::visit(v, "defaultOn", defaultOn);
    engine::visit(v, "modifierCohort", modifierCohort);
}

void ABFeaturesDef::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "features", features);
}

}  // namespace sdk
