#pragma once
// The A/B cohorts on offer: each one, the control cohort included, is drawn with the same
// chance; what is left of 1 gives no cohort.
#include <string>
#include <vector>

namespace engine {
class FieldVisitor;
}

namespace sdk {

struct ABCohortsDef {
    float cohortPercentageChance = 0;  // a fraction of 1
    std::vector<std::string> cohorts;  // in order, without the control cohort

    void visitFields(engine::FieldVisitor& v);
};

}  // namespace sdk
