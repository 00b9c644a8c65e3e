#pragma once
// Who knows the player's A/B cohort and which cohorts exist.
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace sdk {

class IABCohortProvider : public engine::Component {
public:
    virtual std::string GetPlayerCohort() = 0;
    virtual std::vector<std::string> GetAvailableCohorts() = 0;
};

}  // namespace sdk
