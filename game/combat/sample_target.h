#pragma once
// A hit target of a section: the run counts the ones left in the current section when one is
// hit (CoreController::OnHitTarget).
#include "engine/core/component.h"

namespace game {

class SampleTarget : public engine::Component {};

}  // namespace game
