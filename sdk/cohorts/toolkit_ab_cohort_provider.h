#pragma once
// Assigns the player once to an A/B cohort: the saved one when there is one, else one drawn
// at random and saved. Loading and saving go through the functions given to Setup. A player
// who drew no cohort is saved as NoCohortSaved and keeps that answer on later launches.
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/asset_ref.h"
#include "engine/core/event.h"
#include "sdk/cohorts/ab_cohorts_def.h"
#include "sdk/cohorts/iab_cohort_provider.h"

namespace sdk {

class ToolkitABCohortProvider : public IABCohortProvider {
public:
    using LoadCohort = std::function<std::string()>;
    using SaveCohort = std::function<void(const std::string&)>;
    using Random = std::mt19937_64;

    static constexpr std::string_view ControlCohortName = "Control";
    static constexpr std::string_view NoCohortSaved = "none";

    engine::AssetRef<ABCohortsDef> cohortsDef;
    // The cohort became known (loaded, drawn or set); empty for no cohort.
    engine::Callback<const std::string&> onCohortKnown;

    void visitFields(engine::FieldVisitor& v) override;

    // The next query loads again.
    void Setup(LoadCohort load, SaveCohort save);
    std::string GetPlayerCohort() override;
    void SetCurrentCohort(const std::string& cohort);
    std::vector<std::string> GetAvailableCohorts() override;

    // The control cohort, then the configured ones in order.
    static std::vector<std::string> GetAvailableCohorts(const ABCohortsDef& def);
    static std::string DrawRandomCohort(Random& random, const ABCohortsDef& def);
    // The cohort a draw in [0, 1) falls on: each available cohort in turn takes the next
    // `cohortPercentageChance` of the range, bounds included; past them, no cohort ("").
    static std::string CohortOfDraw(double draw, const ABCohortsDef& def);

private:
    const ABCohortsDef& def();
    void setKnown(std::string cohort);

    LoadCohort getSavedCohortDelegate;
    SaveCohort saveCohortDelegate;
    std::optional<std::string> currentCohort;  // none: not known yet
    Random random{std::random_device{}()};
};

}  // namespace sdk
