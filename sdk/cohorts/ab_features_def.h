#pragma once
// Features that A/B cohorts switch: each is on or off by default, and entries for given
// cohorts override that for their players (the last entry matching the player's cohort wins).
#include <string>
#include <vector>

namespace engine {
class FieldVisitor;
}

namespace sdk {

struct ABCohortDef {
    std::string cohort;
    bool onModifier = true;  // the feature's state for players of `cohort`

    void visitFields(engine::FieldVisitor& v);
};

struct ABFeature {
    std::string id;
    bool defaultOn = false;
    std::vector<ABCohortDef> modifierCohort;

    void visitFields(engine::FieldVisitor& v);
};

struct ABFeaturesDef {
    std::vector<ABFeature> features;

    void visitFields(engine::FieldVisitor& v);
};

}  // namespace sdk
