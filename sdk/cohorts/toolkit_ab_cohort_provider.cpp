/*
 * Finds the player's cohort once and keeps it: GetPlayerCohort returns the cached value, else
 * loads the saved one, else draws and saves a new one. Setup must come first, since loading and
 * saving go through its two functions. Each new value passes through setKnown, which caches it and
 * tells the listeners.
 */
#include "sdk/cohorts/toolkit_ab_cohort_provider.h"

#include "engine/core/assets.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"

namespace sdk {

void ToolkitABCohortProvider::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "cohortsDef", cohortsDef);
}

void ToolkitABCohortProvider::Setup(LoadCohort load, SaveCohort save) {
    getSavedCohortDelegate = std::move(load);
    saveCohortDelegate = std::move(save);
    currentCohort.reset();
}

std::string ToolkitABCohortProvider::GetPlayerCohort() {
    if (currentCohort) return *currentCohort;
    if (!getSavedCohortDelegate) {
        engine::log::error(
            "Please call setup of ToolkitABCohortProvider with a valid getSavedCohortDelegate",
            this);
        return {};
    }
    const std::string saved = getSavedCohortDelegate();
    engine::log::info("Saved cohort was : " + saved, this);
    // Three cases: the no-cohort marker means an earlier result of none, an empty string means
    // nothing was decided yet, and any other text is the cohort's name.
    if (saved == NoCohortSaved) {
        setKnown({});
    } else if (saved.empty()) {
        SetCurrentCohort(DrawRandomCohort(random, def()));
    } else {
        setKnown(saved);
    }
    return currentCohort.value_or(std::string());
}

void ToolkitABCohortProvider::SetCurrentCohort(const std::string& cohort) {
    if (!saveCohortDelegate) {
        engine::log::error(
            "Please call setup of ToolkitABCohortProvider with a valid set saveCohortDelegate",
            this);
        return;
    }
    setKnown(cohort);
    // An empty cohort is saved as the marker; saved as an empty string it would cause a new draw
    // at the next load.
    saveCohortDelegate(cohort.empty() ? std::string(NoCohortSaved) : cohort);
    engine::log::info("New cohort " + cohort + " set", this);
}

std::vector<std::string> ToolkitABCohortProvider::GetAvailableCohorts() {
    return GetAvailableCohorts(def());
}

std::vector<std::string> ToolkitABCohortProvider::GetAvailableCohorts(const ABCohortsDef& def) {
    std::vector<std::string> cohorts;
    cohorts.reserve(def.cohorts.size() + 1);
    cohorts.emplace_back(ControlCohortName);
    cohorts.insert(cohorts.end(), def.cohorts.begin(), def.cohorts.end());
    return cohorts;
}

std::string ToolkitABCohortProvider::DrawRandomCohort(Random& random, const ABCohortsDef& def) {
    // 53 random bits: uniform in [0, 1), never 1.
    const double draw = static_cast<double>(random() >> 11) * 0x1.0p-53;
    std::string cohort = CohortOfDraw(draw, def);
    engine::log::info("Draw cohort result : " + cohort);
    return cohort;
}

// Walks cumulative bands, the control cohort's first. With a chance of 0.25 and cohorts A and B, a
// draw of 0.6 passes 0.25 and 0.5 and lands on B at 0.75, while 0.8 gives no cohort. Bands
// starting at 1 or above are never reached.
std::string ToolkitABCohortProvider::CohortOfDraw(double draw, const ABCohortsDef& def) {
    double sum = 0;
    for (const std::string& cohort : GetAvailableCohorts(def)) {
        sum += static_cast<double>(def.cohortPercentageChance);
        if (draw <= sum) return cohort;
    }
    return {};
}

// The fallback is static because a reference to it is returned.
const ABCohortsDef& ToolkitABCohortProvider::def() {
    static const ABCohortsDef kNoCohorts;
    if (cohortsDef) return *cohortsDef;
    engine::log::error("ToolkitABCohortProvider has no cohortsDef: only the control cohort exists",
                       this);
    return kNoCohorts;
}

// Cached before the listeners run, so one that calls GetPlayerCohort gets this value instead of
// starting another load. An empty string here still counts as known.
void ToolkitABCohortProvider::setKnown(std::string cohort) {
    currentCohort = std::move(cohort);
    onCohortKnown.invoke(*currentCohort);
}

}  // namespace sdk
