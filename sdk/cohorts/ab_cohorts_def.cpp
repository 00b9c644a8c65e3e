/*
 * Exposes the cohort settings to a field visitor and rejects names that would clash with the
 * provider's reserved values.
 */
#include "sdk/cohorts/ab_cohorts_def.h"

#include "engine/core/fields.h"
#include "sdk/cohorts/toolkit_ab_cohort_provider.h"

namespace sdk {

void ABCohortsDef::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "cohortPercentageChance", cohortPercentageChance, engine::Limits<float>{0, 1});
    engine::visit(v, "cohorts", cohorts);
    // A second control cohort would double its chance, and the no-cohort value would be read back
    // as no cohort. Errors name the index, as in cohorts[2].
    for (size_t i = 0; i < cohorts.size(); ++i) {
        const std::string& name = cohorts[i];
        if (name.empty() || name == ToolkitABCohortProvider::ControlCohortName ||
            name == ToolkitABCohortProvider::NoCohortSaved)
            v.reject("cohorts[" + std::to_string(i) + "]",
                     "\"" + name +
                         "\" cannot name a test cohort (empty, the control cohort or "
                         "the saved value of no cohort)");
    }
}

}  // namespace sdk
